// Long texts of the shapes the service sends. `variant` changes every formula
// and line so that no memoised result from an earlier round is reused.

const FORMULAS = [
  (v: number) => `$x^{${v}} + y_{${v}}$`,
  (v: number) => `\\frac{a_${v}}{b} + 1`,
  (v: number) => `$$\\int_0^{${v}} t^2\\,dt = \\frac{${v}^3}{3}$$`,
  (v: number) => `\\(\\sqrt{${v} + x}\\)`,
  (v: number) => `\\sin \\theta = ${v},5`,
  (v: number) => `$\\sum_{i=1}^{${v}} i = \\frac{n(n+1)}{2}$`,
];

/** At least 200 paragraphs with 300 formulas, delimited and bare, plus headings and lists. */
export function longLesson(variant: number): string {
  const lines: string[] = [];
  let formula = 0;
  for (let p = 0; p < 200; p++) {
    if (p % 20 === 0) lines.push(`## Seção ${p / 20 + 1} da aula ${variant}`);
    const count = p % 2 === 0 ? 2 : 1;
    const parts: string[] = [`Parágrafo ${p} da lição, com **destaque**, *nuance* e \`código\``];
    for (let k = 0; k < count; k++, formula++) parts.push(`veja ${FORMULAS[formula % FORMULAS.length](variant * 1000 + formula)}`);
    parts.push('e [uma referência](https://exemplo.org/ref) para estudo.');
    lines.push(p % 10 === 5 ? `- ${parts.join(' ')}` : parts.join(' '));
    if (p % 7 === 0) lines.push('');
  }
  return lines.join('\n');
}

const REPLY_SHAPES = [
  (v: number) => `Texto comum ${v} com **negrito**, \`código\` e https://exemplo.org/caminho/${v}`,
  (v: number) => `- (${[1, 2, 3, 5, 8, 13][v % 6]}) Tarefa ${v} [Doing] — vence 2025-03-10T23:59 (em ${v % 90}h) (ID: ${(0xabcdef + v).toString(16)})`,
  (v: number) => `EXP: \`████░░\` ${v * 10}/5000 (${v % 100}%)`,
  (v: number) => `💪STR: \`${v}\` 🧠 INT: \`${v + 1}\` ⚡ AGI: \`3\``,
  (v: number) => `[10:${String(v % 60).padStart(2, '0')}] QUEST.COMPLETED — missão ${v} concluída`,
  (v: number) => `+${v % 50} EXP — revisão ${v}`,
  (v: number) => `⚔️ *Bloco ${v}* ⚔️`,
  () => '══════════',
  (v: number) => `## Parte ${v}:`,
  (v: number) => `🔴 **Vencidas ${v}** (2):`,
  (v: number) => `• item ${v} da lista`,
  () => '',
];

/** 500 lines cycling through every line shape of an assistant reply. */
export function longReply(variant: number): string {
  return Array.from({ length: 500 }, (_, i) => REPLY_SHAPES[i % REPLY_SHAPES.length](variant * 1000 + i)).join('\n');
}
