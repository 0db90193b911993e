import type { Db } from '../store/database';
import { insertCard } from '../domain/board-cards';
import { attachLabelByName } from '../domain/board-labels';
import { sql } from '../store/statements';

type SeedCard = { title: string; list: string; difficulty: number | null; dueInHours?: number; labels: string[]; minutes?: number; desc?: string };

// Listed bottom-up per column: each new card goes on top, so the first of a column ends last.
const CARDS: SeedCard[] = [
  { title: 'Revisar o relatório trimestral', list: 'Done', difficulty: 3, labels: ['trabalho'], minutes: 50 },
  { title: 'Organizar as notas da reunião de segunda', list: 'Done', difficulty: 1, labels: ['reunião'] },
  { title: 'Enviar a proposta ao cliente', list: 'Done', difficulty: 5, labels: ['trabalho', 'cliente'], minutes: 75 },
  { title: 'Preparar a apresentação', list: 'Doing', difficulty: 5, dueInHours: 6, labels: ['trabalho'], minutes: 40 },
  { title: 'Escrever a introdução do artigo', list: 'Doing', difficulty: 8, dueInHours: 50, labels: ['estudo', 'escrita'], minutes: 25 },
  { title: 'Corrigir o formulário de contato do site', list: 'Doing', difficulty: 3, dueInHours: -4, labels: ['site'] },
  { title: 'Responder os emails da semana', list: 'To Do', difficulty: 1, dueInHours: -20, labels: ['trabalho'] },
  {
    title: 'Ler o artigo sobre revisão espaçada',
    list: 'To Do',
    difficulty: 2,
    labels: ['estudo'],
    desc: 'Link: https://example.org/artigo',
  },
  { title: 'Agendar a consulta no dentista', list: 'To Do', difficulty: 1, dueInHours: -50, labels: ['pessoal'] },
  { title: 'Montar o cronograma do TCC', list: 'To Do', difficulty: 3, dueInHours: 120, labels: ['estudo', 'planejamento'], minutes: 30 },
  { title: 'Atualizar o portfólio no site', list: 'To Do', difficulty: 5, labels: ['site'] },
  { title: 'Pagar a fatura do cartão', list: 'To Do', difficulty: 1, dueInHours: 30, labels: ['pessoal'] },
  { title: 'Definir as metas do próximo trimestre', list: 'To Do', difficulty: 8, labels: ['planejamento', 'trabalho'] },
];

/** A lived-in board: labelled cards over the three columns, some past their deadline. Answers card ids by title. */
export function seedBoard(db: Db, userId: string, now: Date): Map<string, string> {
  const ids = new Map<string, string>();
  for (const card of CARDS) {
    const due = card.dueInHours === undefined ? null : new Date(now.getTime() + card.dueInHours * 3_600_000).toISOString();
    const row = insertCard(db, userId, { title: card.title, difficulty: card.difficulty, list: card.list, due, desc: card.desc });
    if (card.minutes) sql(db, 'UPDATE cards SET minutes = ? WHERE id = ?').run(card.minutes, row.id);
    for (const label of card.labels) attachLabelByName(db, userId, row.id, label);
    ids.set(card.title, row.id);
  }
  return ids;
}
