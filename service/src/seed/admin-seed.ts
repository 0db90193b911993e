import { randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { createAccount } from '../auth/accounts';
import { insertTrack } from '../domain/study/study-tracks';
import { insertCard } from '../domain/board-cards';
import { setAccountStatus } from '../domain/admin/customers';
import { insertTrace, TRACE_STAGES, type TraceStep } from '../domain/admin/traces';
import { insertConfig, type NewConfig } from '../domain/admin/agent-configs';
import { recordAudit } from '../domain/admin/audit-log';

const CUSTOMERS = [
  { name: 'Marina Castro', email: 'marina.castro@exemplo.com.br', track: 'Cálculo I', suspended: false },
  { name: 'Rafael Lima', email: 'rafael.lima@exemplo.com.br', track: 'Python para dados', suspended: false },
  { name: 'Camila Duarte', email: 'camila.duarte@exemplo.com.br', track: null, suspended: true },
  { name: 'Tiago Moreira', email: 'tiago.moreira@exemplo.com.br', track: 'Inglês técnico', suspended: false },
];

const CONFIGS: NewConfig[] = [
  { name: 'study-router', title: 'Roteador de estudo', layer: 'estudo', editable: true, model: 'orvel-router-mini', instructions: '', voice_id: null },
  { name: 'study-deep', title: 'Professor (respostas profundas)', layer: 'estudo', editable: true, model: 'orvel-tutor-large', instructions: 'Explique com exemplos resolvidos.', voice_id: null },
  { name: 'speech', title: 'Voz da narração', layer: 'voz', editable: true, model: 'orvel-voice-1', instructions: '', voice_id: 'pt-br-ana' },
  { name: 'transcription', title: 'Transcrição', layer: 'voz', editable: false, model: 'orvel-listen-1', instructions: '', voice_id: null },
];

/** Two to four steps of one model call, deterministic from the trace's position. */
function traceSteps(index: number, start: number): TraceStep[] {
  const count = 2 + (index % 3);
  return Array.from({ length: count }, (_, step) => {
    const begin = start + step * 900;
    const failed = index % 7 === 3 && step === count - 1;
    const open = index % 5 === 4 && step === count - 1;
    return {
      id: `${index}-${step}`,
      name: step === 0 ? 'roteamento' : `geração ${step}`,
      type: step === 0 ? 'SPAN' : 'GENERATION',
      model: step === 0 ? null : 'orvel-tutor-large',
      startTime: new Date(begin).toISOString(),
      endTime: open ? null : new Date(begin + 700 + step * 300).toISOString(),
      latency: open ? null : (700 + step * 300) / 1000,
      timeToFirstToken: step === 0 ? null : 0.21 + step / 10,
      inputCost: step === 0 ? null : 0.00012 * step,
      outputCost: step === 0 ? null : 0.00034 * step,
      usage: { input: 320 * (step + 1), output: 140 * step },
      level: failed ? 'ERROR' : 'DEFAULT',
      input: `Pergunta do aluno sobre o tópico ${index}.`,
      output: failed ? 'Tempo esgotado no modelo.' : `Resposta preparada na etapa ${step}.`,
    };
  });
}

/** Customers, model-call traces, agent configurations and a first audit entry for the staff console. */
export async function seedAdmin(db: Db, adminId: string, now: Date): Promise<void> {
  const customers: string[] = [];
  for (const customer of CUSTOMERS) {
    const account = await createAccount(db, { name: customer.name, email: customer.email, password: randomBytes(18).toString('base64url') });
    if (!account) continue;
    customers.push(account.id);
    if (customer.track) insertTrack(db, account.id, { title: customer.track, topic: customer.track, guidance: '', level: 2, questions_per_lesson: 4 });
    insertCard(db, account.id, { title: 'Revisar anotações da semana', difficulty: 2, list: 'To Do' });
    if (customer.suspended) {
      setAccountStatus(db, account.id, 'suspended');
      recordAudit(db, { action: 'customer.suspend', reason: 'Pagamento recusado três vezes.', actorId: adminId, subjectId: account.id });
    }
  }
  db.transaction(() => {
    for (let index = 0; index < 24; index += 1) {
      const start = now.getTime() - index * 5 * 3_600_000;
      const steps = traceSteps(index, start);
      const costs = steps.map((step) => (step.inputCost ?? 0) + (step.outputCost ?? 0));
      insertTrace(db, {
        id: randomUUID(),
        name: TRACE_STAGES[index % TRACE_STAGES.length],
        user_id: index % 4 === 3 ? null : customers[index % customers.length] ?? adminId,
        timestamp: new Date(start).toISOString(),
        latency: steps.length * 0.9,
        total_cost: index % 6 === 5 ? null : costs.reduce((sum, cost) => sum + cost, 0),
        steps,
      });
    }
    for (const config of CONFIGS) insertConfig(db, config);
  })();
}
