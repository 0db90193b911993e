import { act, fireEvent, render, screen } from '@testing-library/react';
import { MAX_FAILURES, POLL_MS } from './job-follower';
import { TutorPanel } from './tutor-panel';
import type { TeachingJob, TutorRequest } from './tutor-records';

// The teacher is the remote service's AI: its jobs are scripted here.
const service = vi.hoisted(() => ({
  askStudyDoubt: vi.fn(),
  getTeachingJob: vi.fn(),
  getTeachingConversation: vi.fn(),
  doubtToReviewItem: vi.fn(),
  rateTeaching: vi.fn(),
  getTeachingMedia: vi.fn(),
}));
vi.mock('../../foundation/api/client', () => ({ api: service }));
vi.mock('../../foundation/session/current-session', () => ({ currentSession: { userId: () => 'u1', token: () => 'tok' } }));

const request = (extra: Partial<TutorRequest> = {}): TutorRequest => ({
  mode: 'doubt',
  excerpt: 'O logaritmo é o expoente.',
  track: { id: 't1', title: 'Logaritmos' },
  lesson: { id: 'l1' },
  contexto: 'Lição 3',
  ...extra,
});

const job = (status: string, result: TeachingJob['result'] = null, extra: Partial<TeachingJob> = {}): TeachingJob => ({
  id: 'j1',
  status,
  conversation_id: 'c1',
  payload: { question: 'De onde vem isso?', excerpt: 'O logaritmo é o expoente.' },
  result,
  ...extra,
});
const doubt = { id: 'd1', excerpt: 'O logaritmo é o expoente.', question: 'De onde vem isso?', answer: 'Tudo.', review_item_id: null };
const ready = job('READY', { answer: 'Parte 1. Parte 2.', format: 'text', files: [], doubt, grounding: { grounded: false } });

/** Lets the follower's next poll happen. */
const tick = (ms = POLL_MS) => act(() => vi.advanceTimersByTimeAsync(ms));

beforeEach(() => {
  vi.useFakeTimers();
  vi.clearAllMocks();
  service.getTeachingConversation.mockResolvedValue({ messages: [
    { id: 'm1', role: 'user', content: 'Antes' },
    { id: 'm2', role: 'teacher', content: 'Resposta antes' },
    { id: 'm3', role: 'user', content: 'De onde vem isso?' },
    { id: 'm4', role: 'teacher', content: 'Parte 1. Parte 2.' },
  ] });
});
afterEach(() => vi.useRealTimers());

describe('tutor panel', () => {
  it('asks, shows the answer as it is written, and saves the doubt for review', async () => {
    service.askStudyDoubt.mockResolvedValue(job('QUEUED'));
    service.getTeachingJob
      .mockResolvedValueOnce(job('RUNNING', { partial_answer: 'Parte 1.' }))
      .mockResolvedValueOnce(ready);
    service.doubtToReviewItem.mockResolvedValue({ item_id: 'r9' });
    const onDoubtRegistered = vi.fn();
    const onDoubtSaved = vi.fn();
    render(<TutorPanel request={request()} onClose={vi.fn()} onDoubtRegistered={onDoubtRegistered} onDoubtSaved={onDoubtSaved} />);

    expect(screen.getByRole('dialog', { name: 'Dúvida para o Assistente' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'De onde vem isso?' }));
    await tick(0);
    expect(service.askStudyDoubt).toHaveBeenCalledWith(
      expect.objectContaining({ track_id: 't1', lesson_id: 'l1', conversation_id: null, question: 'De onde vem isso?', hint: false, format: 'auto', idempotency_key: expect.any(String) }),
    );
    expect(localStorage.getItem('qz:tutor:u1:t1:l1')).toBe('j1');
    expect(screen.getByText('Parte 1.')).toBeTruthy();
    expect(screen.getByText('O professor está escrevendo. Você pode fechar e voltar.')).toBeTruthy();

    await tick();
    expect(screen.getByText('Parte 1. Parte 2.')).toBeTruthy();
    expect(screen.getByText(/Esta dúvida entrou na sua trilha/)).toBeTruthy();
    expect(onDoubtRegistered).toHaveBeenCalledWith(doubt);
    expect(screen.getByText('Conversa anterior · 2 mensagens')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: 'Guardar para revisar' }));
    await tick(0);
    expect(onDoubtSaved).toHaveBeenCalledWith('d1', 'r9');
    expect(screen.getByText('Virou item de revisão: volta na véspera do esquecimento.')).toBeTruthy();

    // The next question continues the conversation.
    fireEvent.click(screen.getByRole('button', { name: 'Perguntar outra' }));
    service.askStudyDoubt.mockResolvedValue(job('QUEUED', null, { id: 'j2' }));
    fireEvent.click(screen.getByRole('button', { name: 'Quando isso NÃO vale?' }));
    await tick(0);
    expect(service.askStudyDoubt).toHaveBeenLastCalledWith(expect.objectContaining({ conversation_id: 'c1' }));
  });

  it.each([
    ['the same lesson resumes its job', request(), 'qz:tutor:u1:t1:l1', true],
    ['another lesson does not', request({ lesson: { id: 'l2' } }), 'qz:tutor:u1:t1:l1', false],
    ['a track without a lesson uses its own key', request({ lesson: null }), 'qz:tutor:u1:t1:track', true],
    ['hint for question 3 resumes question 3', request({ mode: 'hint', questionIndex: 3 }), 'qz:tutor:u1:t1:l1:question:3', true],
    ['hint for question 4 does not take question 3', request({ mode: 'hint', questionIndex: 4 }), 'qz:tutor:u1:t1:l1:question:3', false],
  ])('reopening: %s', async (_name, opened, storedKey, resumes) => {
    localStorage.setItem(storedKey, 'j1');
    service.getTeachingJob.mockResolvedValue(job('RUNNING'));
    render(<TutorPanel request={opened} onClose={vi.fn()} />);
    await tick(0);
    expect(service.getTeachingJob).toHaveBeenCalledTimes(resumes ? 1 : 0);
    expect(screen.queryByText('O professor está preparando a explicação…') !== null).toBe(resumes);
  });

  it.each([
    ['cancelled without a message', job('CANCELLED'), 'A operação foi cancelada.'],
    ['failed with its message', job('ERROR', null, { error: { message: 'Sem créditos.' } }), 'Sem créditos.'],
  ])('ends in the ask state when the job is %s', async (_name, ended, text) => {
    localStorage.setItem('qz:tutor:u1:t1:l1', 'j1');
    service.getTeachingJob.mockResolvedValue(ended);
    render(<TutorPanel request={request()} onClose={vi.fn()} />);
    await tick(0);
    expect(screen.getByRole('alert').textContent).toContain(text);
    expect(screen.getByRole('button', { name: 'Explicar' })).toBeTruthy();
  });

  it('stops polling a failing service with a retry, and stops for good when closed', async () => {
    localStorage.setItem('qz:tutor:u1:t1:l1', 'j1');
    service.getTeachingJob.mockRejectedValue(Object.assign(new Error('Servidor fora do ar'), { status: 503 }));
    const { unmount } = render(<TutorPanel request={request()} onClose={vi.fn()} />);
    await tick(120_000);
    expect(service.getTeachingJob).toHaveBeenCalledTimes(MAX_FAILURES);
    expect(screen.getByRole('alert').textContent).toContain('Servidor fora do ar');

    service.getTeachingJob.mockReset().mockResolvedValue(job('RUNNING'));
    fireEvent.click(screen.getByRole('button', { name: 'Tentar de novo' }));
    await tick(0);
    expect(screen.getByText('O professor está preparando a explicação…')).toBeTruthy();
    unmount();
    await tick(60_000);
    expect(service.getTeachingJob).toHaveBeenCalledTimes(1);
  });

  it('shows an existing doubt as saved, without resuming or offering another question', async () => {
    localStorage.setItem('qz:tutor:u1:t1:l1', 'j1');
    render(<TutorPanel request={request({ existing: { ...doubt, review_item_id: 'r1' } })} onClose={vi.fn()} />);
    await tick(0);
    expect(service.getTeachingJob).not.toHaveBeenCalled();
    expect(screen.getByText('Tudo.')).toBeTruthy();
    expect(screen.getByText('Virou item de revisão: volta na véspera do esquecimento.')).toBeTruthy();
    expect(screen.queryByRole('button', { name: 'Perguntar outra' })).toBeNull();
  });

  it('in hint mode reviews the question and keeps the button off once it is invalid', async () => {
    const onQuestionReviewed = vi.fn();
    const review = { status: 'invalid', message: 'Alternativas repetidas.', index: 2 };
    service.askStudyDoubt.mockResolvedValue(job('QUEUED'));
    service.getTeachingJob.mockResolvedValue(job('READY', { answer: 'Conferi.', question_review: review }));
    render(<TutorPanel request={request({ mode: 'hint', questionIndex: 2 })} onClose={vi.fn()} onQuestionReviewed={onQuestionReviewed} />);
    expect(screen.getByRole('dialog', { name: 'Dica do Assistente' })).toBeTruthy();
    expect(screen.queryByLabelText('Formato')).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Revisar esta questão' }));
    await tick(0);
    expect(service.askStudyDoubt).toHaveBeenCalledWith(
      expect.objectContaining({ hint: true, question_index: 2, review_only: true, question: 'Verifique se esta questão e suas alternativas estão corretas.' }),
    );
    expect(onQuestionReviewed).toHaveBeenCalledWith(review);
    expect((screen.getByRole('button', { name: 'Revisar esta questão' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByRole('button', { name: 'Guardar para revisar' })).toBeNull();
  });

  it('refuses an empty question in help mode and closes on Escape', () => {
    const onClose = vi.fn();
    render(<TutorPanel request={request({ mode: 'help', excerpt: '' })} onClose={onClose} />);
    expect(screen.getByRole('dialog', { name: 'Assistente' })).toBeTruthy();
    expect((screen.getByRole('button', { name: 'Perguntar' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.queryByRole('group', { name: 'Sugestões' })).toBeNull();
    fireEvent.keyDown(screen.getByRole('dialog'), { key: 'Escape' });
    expect(onClose).toHaveBeenCalled();
  });

  it('keeps a question typed and not yet asked for the next time the panel opens at that place, and forgets it once asked', async () => {
    service.askStudyDoubt.mockResolvedValue(job('QUEUED'));
    service.getTeachingJob.mockResolvedValue(job('RUNNING'));
    const first = render(<TutorPanel request={request({ mode: 'help', excerpt: '' })} onClose={vi.fn()} />);
    fireEvent.change(screen.getByRole('textbox'), { target: { value: 'Por que a base importa?' } });
    first.unmount();

    render(<TutorPanel request={request({ mode: 'help', excerpt: '' })} onClose={vi.fn()} />);
    expect((screen.getByRole('textbox') as HTMLTextAreaElement).value).toBe('Por que a base importa?');
    fireEvent.click(screen.getByRole('button', { name: 'Perguntar' }));
    await tick(0);
    expect(service.askStudyDoubt).toHaveBeenCalledWith(expect.objectContaining({ question: 'Por que a base importa?' }));
    expect(Object.keys(localStorage).filter((key) => key.startsWith('qz:draft-v1:'))).toEqual([]);
  });
});
