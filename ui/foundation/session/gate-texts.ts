/** The sign-in gate's words: the gate itself and the document's first screen (drawn before any script runs) say the same. */
export const GATE_TEXTS = {
  login: { eyebrow: 'Fora do tesseract', heading: 'Entre no tesseract', submit: 'Entrar' },
  signup: { eyebrow: 'Primeiro acesso', heading: 'Crie sua entrada', submit: 'Criar conta e entrar' },
} as const;

export const GATE_LEDE =
  'A partir do Núcleo, percorra os módulos de Estudo e Projetos. Seu quadro reúne as tarefas e o assistente acompanha você em cada corredor.';
export const GATE_EMAIL_LABEL = 'Email';
export const GATE_EMAIL_HINT = 'voce@exemplo.com';
export const GATE_PASSWORD_LABEL = 'Senha';
export const GATE_SHOW_PASSWORD = 'Mostrar senha';
export const GATE_FOOTER = 'Lá dentro: ← Estudo · Trabalho → · ↑ Objetivos · ↓ Acervo · ';
export const GATE_CONNECTION_CHECK = 'Verificar conexão do app';
