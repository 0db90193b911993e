import { clearAccountData } from './account-cleanup';

describe('account-change cleanup', () => {
  it("removes one user's keys by prefix and keeps device-wide ones", () => {
    const kept = {
      cacada_sort_v1: 'name',
      'qz:theme-v1': 'calmo',
      'qz:tesseract-accent-v1': 'jade',
      'qz:tesseract-motion-v1': 'false',
      'qz:tesseract-vivid-v1': 'true',
      'qz:tesseract-opening-v1': '1',
      notes_user: '{"user_id":"a"}',
    };
    const removed = [
      'cacada_ativa_v1',
      'sistema_cache_v1:a:board',
      'estudo-t1-notes',
      'qz:lesson-audio:l1',
      'qz:tutor:t1',
      'qz:profile-job:a',
      'qz:draft-v1:a:command-bar',
      'arquiteto_sessions_v1',
      'arquiteto_chat',
      'arquiteto_active',
      'arquiteto_hunt',
      'arquiteto_thread:9',
      'study_quiz_rascunho:l1',
      'study_active_seconds',
    ];
    for (const [key, value] of Object.entries(kept)) localStorage.setItem(key, value);
    for (const key of removed) localStorage.setItem(key, 'x');
    clearAccountData();
    const left = Object.fromEntries(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)]));
    expect(left).toEqual(kept);
  });
});
