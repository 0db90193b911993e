import type { ExplanationMode, PdfTool, RoomTab, StudioLayout } from './paper-records';

export const IMPORT_DEPTHS: { level: number; label: string }[] = [
  { level: 3, label: 'Nível 3 · Base didática e intuitiva' },
  { level: 5, label: 'Nível 5 · Equilíbrio Intuição + Rigor' },
  { level: 7, label: 'Nível 7 · Técnico e matemático' },
  { level: 9, label: 'Nível 9 · Pesquisa avançada (Fronteira)' },
];

export const ROOM_TABS: { key: RoomTab; number: string; label: string; short: string }[] = [
  { key: 'aula', number: '01', label: 'Aula e PDF Interativo', short: 'Aula' },
  { key: 'fundamentos', number: '02', label: 'Grafo de Fundamentos', short: 'Grafo' },
  { key: 'verificacao', number: '03', label: 'Verificação', short: 'Verificação' },
  { key: 'sintese', number: '04', label: 'Síntese e Revisão', short: 'Síntese' },
];

export const STUDIO_LAYOUTS: { key: StudioLayout; label: string }[] = [
  { key: 'split', label: 'Professor + PDF' },
  { key: 'pdf', label: 'Foco no PDF' },
  { key: 'text', label: 'Foco no Texto' },
];

export const EXPLANATION_MODES: { key: ExplanationMode; label: string; hint: string }[] = [
  { key: 'intuition', label: 'Intuição', hint: 'Analogias e modelo mental antes do formalismo' },
  { key: 'professor', label: 'Professor', hint: 'Explicação guiada passo a passo conectada ao PDF' },
  { key: 'technical', label: 'Rigor e Equações', hint: 'Formulação matemática, hipóteses e casos-limite' },
];

export const DEEP_DIVES: { kind: string; label: string }[] = [
  { kind: 'intuition', label: 'Explicar do zero (Intuição)' },
  { kind: 'prerequisite', label: 'Destrinchar Pré-requisitos' },
  { kind: 'math_derivation', label: 'Abrir Equação Passo a Passo' },
  { kind: 'example', label: 'Exemplo Numérico Concreto' },
];

export const PDF_TOOLS: { key: PdfTool; label: string; hint: string }[] = [
  { key: 'pan', label: 'Mover', hint: 'Arraste a folha do PDF para navegar livremente pela página ampliada' },
  { key: 'zoom_select', label: 'Zoom Cognitivo', hint: 'Clique num parágrafo ou arraste uma caixa no PDF para o Professor destrinchar os fundamentos' },
  { key: 'highlight', label: 'Grifar', hint: 'Clique num parágrafo ou arraste sobre o PDF para passar marca-texto' },
  { key: 'underline', label: 'Sublinhar', hint: 'Clique num bloco ou arraste sobre equações e frases para sublinhar' },
  { key: 'pen', label: 'Escrever', hint: 'Escreva ou desenhe à mão livre diretamente sobre o PDF (suporta caneta, toque ou mouse)' },
  { key: 'note', label: 'Anotar', hint: 'Clique em qualquer ponto do PDF para adicionar uma nota na margem lateral' },
  { key: 'eraser', label: 'Apagar', hint: 'Clique sobre qualquer grifo, traço ou nota sua para apagar' },
];

export const PEN_COLORS: { color: string; label: string }[] = [
  { color: '#f3b34c', label: 'Amarelo' },
  { color: '#9184d9', label: 'Violeta' },
  { color: '#4ecdc4', label: 'Turquesa' },
  { color: '#ff6b6b', label: 'Coral' },
];

/** Tools that take a pen colour. */
export const COLOURED_TOOLS: readonly PdfTool[] = ['highlight', 'underline', 'pen', 'note'];

export const SPEEDS = [1, 1.25, 1.5] as const;
export const PROFESSOR_COLOR = '#9184d9';

export function importanceChip(importance: string | undefined): { label: string; tone: 'bad' | 'warn' | 'acc' } {
  if (importance === 'recomendado') return { label: 'Recomendado', tone: 'warn' };
  if (importance === 'avancado') return { label: 'Avançado', tone: 'acc' };
  return { label: 'Essencial', tone: 'bad' };
}
