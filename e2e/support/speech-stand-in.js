// A scripted speech recogniser for Chromium tests: the browser's own needs a remote speech service.
// It follows the platform's event order (start, results, end) and hears the texts queued in
// window.__ORVEL_SPEECH__.next, one per session. Load it with addInitScript({ path }).
(() => {
  class ScriptedRecognition {
    constructor() {
      this.lang = '';
      this.interimResults = false;
      this.continuous = false;
      this.onstart = this.onresult = this.onend = this.onerror = null;
    }
    start() {
      setTimeout(() => {
        if (this.onstart) this.onstart();
        const text = window.__ORVEL_SPEECH__.next.shift() ?? '';
        setTimeout(() => this.onresult && this.onresult({ results: [[{ transcript: text }]] }), 20);
      }, 20);
    }
    stop() {
      setTimeout(() => this.onend && this.onend(), 20);
    }
    abort() {}
  }
  window.__ORVEL_SPEECH__ = { next: [] };
  window.SpeechRecognition = ScriptedRecognition;
  window.webkitSpeechRecognition = ScriptedRecognition;
})();
