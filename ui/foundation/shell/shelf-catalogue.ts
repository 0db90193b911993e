import type { CorridorId } from '../tesseract/corridors';

export type ShelfCondition = 'study' | 'projects' | 'admin';
export type RoomKind = 'licao' | 'paper';

export interface Shelf {
  readonly key: string;
  readonly arm: CorridorId;
  readonly title: string;
  readonly hint: string;
  readonly condition?: ShelfCondition;
  readonly rooms?: boolean;
  /** Study track shelves only. */
  readonly trackId?: string;
  readonly badge?: number;
}

export const SHELF_CATALOGUE: readonly Shelf[] = [
  { key: 'architect', arm: 'assistente', title: 'Conversa', hint: 'Peça, pergunte, planeje' },
  { key: 'study', arm: 'estudo', title: 'Trilhas', hint: 'Todas as trilhas e uma nova', condition: 'study' },
  { key: 'study/revisao', arm: 'estudo', title: 'Revisão', hint: 'Cartões que vencem hoje', condition: 'study' },
  { key: 'board', arm: 'trabalho', title: 'Quadro', hint: 'A fazer, fazendo, feito' },
  { key: 'projects', arm: 'trabalho', title: 'Projetos', hint: 'Tempo, metas e níveis', condition: 'projects' },
  { key: 'wishes', arm: 'objetivos', title: 'Objetivos', hint: 'Metas longas e pesquisa' },
  { key: 'routines', arm: 'objetivos', title: 'Rotinas', hint: 'O que acontece sozinho' },
  { key: 'notes', arm: 'acervo', title: 'Notas', hint: 'Texto, voz e mão' },
  { key: 'papers', arm: 'acervo', title: 'Papers', hint: 'Leitura com o Professor', rooms: true },
  { key: 'memories', arm: 'voce', title: 'Sobre você', hint: 'O que o assistente sabe' },
  { key: 'journey', arm: 'voce', title: 'Jornada', hint: 'Nível, energia e atividade' },
  { key: 'analytics', arm: 'voce', title: 'Progresso', hint: 'Tempo, domínio e retenção' },
  { key: 'integrations', arm: 'voce', title: 'Integrações', hint: 'Telegram, Gmail, MCP' },
  { key: 'admin', arm: 'voce', title: 'Console', hint: 'Administração', condition: 'admin' },
];

export const ROOMS: Readonly<Record<RoomKind, { title: string; hint: string }>> = {
  licao: { title: 'Lição', hint: 'Ler, praticar e o resultado' },
  paper: { title: 'Leitura', hint: 'O Professor conduz o artigo' },
};

export const PROVISIONAL_TRACK_TITLE = 'Trilha';
export const PROVISIONAL_TRACK_HINT = 'Abrindo a trilha';
