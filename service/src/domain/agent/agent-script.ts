import type { ToolArgs, ToolName } from './agent-tools';

// The stand-in agent's script: which tools a message calls and what it says around them.
// It is a pure function of the message, so the same message always gives the same run.

export type PlanStep =
  | { kind: 'think'; text: string }
  | { kind: 'say'; text: string }
  | { kind: 'tool'; name: ToolName; args: ToolArgs }
  /** Says the closing text, which may quote the last tool result. */
  | { kind: 'conclude'; text: (lastResult: string) => string }
  | { kind: 'fail'; message: string };

type Script = { when: RegExp; plan: (message: string) => PlanStep[] };

const think = (text: string): PlanStep => ({ kind: 'think', text });
const say = (text: string): PlanStep => ({ kind: 'say', text });
const tool = (name: ToolName, args: ToolArgs = {}): PlanStep => ({ kind: 'tool', name, args });

const LONG_ANSWER = [
  '# Como estudar com foco',
  'Um bom ciclo de estudo tem três partes: preparar, praticar e revisar.',
  ...Array.from({ length: 12 }, (_, index) =>
    `- Passo ${index + 1}: escolha uma parte pequena do conteúdo, leia com atenção, explique em voz alta o que entendeu e anote uma dúvida para a próxima revisão.`,
  ),
  'Ao final, registre o tempo e marque a tarefa como concluída no quadro.',
].join('\n');

/** The card title a message asks for: quoted text first, else what follows "tarefa"/"card". */
export function requestedCardTitle(message: string): string {
  const quoted = /["“']([^"”']{1,200})["”']/.exec(message);
  if (quoted) return quoted[1].trim();
  const named = /\b(?:tarefa|card|cartão)\b[:\s]+(?:chamad[ao]\s+|para\s+)?(.+)$/i.exec(message);
  return (named?.[1] ?? '').replace(/[.!?]+$/, '').trim().slice(0, 200);
}

function guidedSession(message: string): PlanStep[] {
  const card = /Card:\s*(.+)/.exec(message)?.[1]?.trim() ?? 'sua tarefa';
  const minutes = /(\d+)\s*min/.exec(message)?.[1] ?? '25';
  return [
    think(`Sessão guiada de ${minutes} minutos sobre ${card}. Vou dividir o tempo em blocos curtos.`),
    say(
      `Vamos lá! Em ${minutes} minutos para **${card}**:\n- Primeiros minutos: releia o objetivo e liste o que já sabe.\n- Meio da sessão: pratique com um exemplo concreto.\n- Últimos minutos: resuma em três frases e anote uma dúvida.\nQuando terminar, registre o tempo na sessão de foco.`,
    ),
  ];
}

const SCRIPTS: Script[] = [
  {
    when: /simul\w*\s+(?:uma\s+)?falha/i,
    plan: () => [say('Começando a responder… '), { kind: 'fail', message: 'O assistente falhou ao gerar a resposta (falha simulada).' }],
  },
  {
    when: /finaliz\w*\s+(?:a\s+)?sprint/i,
    plan: () => [
      think('O pedido é finalizar a sprint. Primeiro confiro o quadro para ver o que está em Done.'),
      tool('view_board'),
      say('Conferi o quadro. Agora finalizo a sprint com as tarefas de Done.\n'),
      tool('finalize_sprint'),
      { kind: 'conclude', text: (result) => `Resumo: ${result}` },
    ],
  },
  {
    when: /\b(?:cri[ae]r?|adicion[ae]r?|nova)\b.*\b(?:tarefa|card|cartão)\b/i,
    plan: (message) => [
      think('O pedido é criar uma tarefa no quadro.'),
      tool('create_card', { title: requestedCardTitle(message), difficulty: 2, list: 'To Do' }),
      { kind: 'conclude', text: (result) => (result.startsWith('✅') ? `Pronto! ${result}` : `Não consegui criar: ${result}`) },
    ],
  },
  {
    when: /reuni[õo]/i,
    plan: () => [tool('scan_meetings_for_cards'), say('Quando houver reuniões novas, posso transformá-las em tarefas.')],
  },
  {
    when: /atrasad/i,
    plan: () => [think('Procuro as tarefas com prazo vencido.'), tool('get_overdue_cards'), say('Essas são as tarefas que passaram do prazo.')],
  },
  {
    when: /\b(?:board|quadro|tarefas)\b/i,
    plan: () => [think('Vou ler o quadro para resumir.'), tool('view_board'), say('Esse é o seu quadro agora.')],
  },
  {
    when: /conclu[ií]\w*.*semana|sprints?\b/i,
    plan: () => [tool('view_sprints'), say('Esse é o seu histórico de sprints e a semana.')],
  },
  { when: /^\s*status\b/i, plan: () => [tool('get_player_status'), say('Esse é o seu dia até agora.')] },
  { when: /detalh|explique|passo a passo/i, plan: () => [think('Vou montar um roteiro completo.'), say(LONG_ANSWER)] },
];

const REPLIES = [
  'Entendi. Posso ajudar com tarefas, estudos e reuniões: peça, por exemplo, "Resumo do board".',
  'Anotado. Se quiser, posso criar uma tarefa para isso ou resumir o seu quadro.',
  'Certo! Diga o que precisa: um resumo do quadro, as tarefas atrasadas ou uma nova tarefa.',
];

// A small stable hash, so a message with no script still gets the same answer every time.
function pick<T>(message: string, options: readonly T[]): T {
  let hash = 0;
  for (const char of message) hash = (hash * 31 + char.codePointAt(0)!) >>> 0;
  return options[hash % options.length];
}

/** What the agent does for one user message; `guided` marks a study session started from a focus session. */
export function planFor(message: string, guided: boolean): PlanStep[] {
  if (guided) return guidedSession(message);
  const script = SCRIPTS.find((entry) => entry.when.test(message));
  return script ? script.plan(message) : [think('Leio o pedido e escolho a melhor forma de ajudar.'), say(pick(message, REPLIES))];
}
