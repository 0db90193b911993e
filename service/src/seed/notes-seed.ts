import type { Db } from '../store/database';
import { insertNote, type NoteInput } from '../domain/notes';

const DEMO_NOTES: (NoteInput & { daysAgo: number })[] = [
  { title: 'Ideia para o TCC', content: 'Comparar revisão espaçada com estudo em blocos em turmas de álgebra linear.', tags: ['tcc', 'pesquisa'], category: 'ideia', pinned: true, daysAgo: 1 },
  { title: 'Reunião com a orientadora', content: 'Levar o cronograma revisado.\nPerguntar sobre a banca e a data da qualificação.', tags: ['tcc', 'reuniao'], category: 'reuniao', pinned: false, daysAgo: 3 },
  { title: 'Comprar cadernos', content: 'Dois cadernos quadriculados e canetas de ponta fina.', tags: ['compras'], category: 'lembrete', pinned: false, daysAgo: 5 },
  { title: 'O que aprendi esta semana', content: 'Autovetores ficam mais claros quando desenho a transformação. Vou repetir o exercício com matrizes 3×3.', tags: ['algebra', 'estudo'], category: 'reflexao', pinned: false, daysAgo: 6 },
  { title: 'Livro de referência', content: 'Strang, Introduction to Linear Algebra, capítulos 5 e 6.', tags: ['algebra', 'livros'], category: 'referencia', pinned: true, daysAgo: 9 },
  { title: 'Diário de domingo', content: 'Semana produtiva: três sessões de foco por dia e a apresentação pronta.', tags: ['semana'], category: 'diario', pinned: false, daysAgo: 12 },
  { title: '', content: 'Ligar para o suporte do banco na segunda.', tags: [], category: 'geral', pinned: false, daysAgo: 14 },
];

/** A few notes with tags over the last two weeks. */
export function seedNotes(db: Db, userId: string, now = new Date()): void {
  for (const { daysAgo, ...note } of DEMO_NOTES) {
    insertNote(db, userId, { ...note, title: note.title || 'Sem título' }, new Date(now.getTime() - daysAgo * 86_400_000).toISOString());
  }
}
