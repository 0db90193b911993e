import type { Db } from '../store/database';
import { recordDecision, writeMemory } from '../domain/memories';
import { decideMemory } from '../domain/memory-policy';
import { consolidate } from '../domain/profile-map';

const DEMO_MEMORIES: [type: string, text: string, daysAgo: number, confirmed?: boolean][] = [
  ['preference', 'Prefiro estudar de manhã, antes das 10h, em blocos de 25 minutos.', 20, true],
  ['directive', 'Responda sempre com um exemplo prático antes da teoria.', 18, true],
  ['reflection', 'Quero terminar a trilha de álgebra linear antes do fim do semestre.', 15],
  ['conversation', 'Tem interesse em visualização de dados e em gráficos interativos.', 12],
  ['study_doubt', 'Teve dúvida sobre a diferença entre autovalor e autovetor.', 9],
  ['paper_feedback', 'No artigo sobre revisão espaçada, achou a seção de método confusa.', 7],
  ['daily_review', 'Revisão do dia: 8 de 10 cartões lembrados, dificuldade em determinantes.', 3],
  ['card_completion', 'Concluiu a tarefa "Revisar o relatório trimestral".', 1],
];

// Texts the policy refused, so the audit shows each kind of decision.
const DEMO_REFUSED: [type: string, text: string, daysAgo: number][] = [
  ['conversation', 'ok', 13],
  ['conversation', 'valeu!', 8],
  ['conversation', 'minha senha do portal: girassol42', 6],
  ['conversation', 'beleza', 2],
];

/** A profile with memories of every type, an audit of two weeks and one earlier consolidation. */
export function seedMemories(db: Db, userId: string, now = new Date()): void {
  const daysAgo = (days: number) => new Date(now.getTime() - days * 86_400_000).toISOString();
  for (const [type, text, days, confirmed] of DEMO_MEMORIES.filter(([, , days]) => days > 10)) {
    writeMemory(db, userId, { text, memoryType: type, confirmed }, daysAgo(days));
  }
  consolidate(db, userId, daysAgo(10));
  for (const [type, text, days, confirmed] of DEMO_MEMORIES.filter(([, , days]) => days <= 10)) {
    writeMemory(db, userId, { text, memoryType: type, confirmed }, daysAgo(days));
  }
  for (const [type, text, days] of DEMO_REFUSED) recordDecision(db, userId, decideMemory(text, type), type, daysAgo(days));
}
