// A scripted speech recogniser for Chromium tests: the browser's own needs a remote speech service.
// It follows the platform's event order (start, results, end) and hears the texts queued in
// window.__ORVEL_SPEECH__.next, one per session (or fails with a queued {error}). Load it with addInitScript({ path }).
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
        const heard = window.__ORVEL_SPEECH__.next.shift() ?? '';
        // A queued {error} is a refusal (such as "not-allowed"): the platform reports it, then ends.
        if (typeof heard === 'object') {
          if (this.onerror) this.onerror({ error: heard.error });
          if (this.onend) this.onend();
          return;
        }
        if (this.onstart) this.onstart();
        setTimeout(() => this.onresult && this.onresult({ results: [[{ transcript: heard }]] }), 20);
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
