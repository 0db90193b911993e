import { createRoot } from 'react-dom/client';
import { StudyText } from '../../../ui/study/text/study-text';
import { StudyFigure } from '../../../ui/study/text/figures/study-figure';
import { RichReply } from '../../../ui/work/rich-reply/rich-reply';
document.body.style.background = '#0b1020';
document.body.style.width = '900px';
const reply = ['## Resumo:', '⚔️ *Missões* ⚔️', 'EXP: `███░` 1500/2000 (75%)', 'HP: `██░░` 50/100 (50%)', '❤️HP: `30` ⚡MP: `12`', '[10:00] PENALTY.MISSED — perdeu o prazo', '+15 EXP — revisão', '- item com **ênfase** e https://exemplo.org/um/caminho', '🔴 **Atrasadas** (2):', '- (13) Prova [Doing] — venceu 2025-03-01T10:00 (30h atrás)', '- (3) Relatório [Doing] — vence 2025-03-10T23:59 (em 50h)', '```a2ui:quiz', '{"questions":[{"q":"2+2?","options":["3","4"],"answer":1,"explanation":"Soma."}]}', '```', '```a2ui:flashcards', '{"cards":[{"front":"H2O","back":"água"}]}', '```'].join('\n');
createRoot(document.getElementById('root')!).render(
  <div style={{ display: 'grid', gridTemplateColumns: '1fr 1fr', gap: 12 }}>
    <div>
      <StudyText text={'# Título $\\theta$\nTexto com $x^2$ e \\frac{a}{b} cm e `code` e *it*.\n$$\\int_0^1 x\\,dx$$\n- item\n1. numerado'} />
      <StudyFigure figure={{ kind: 'funcao', interativo: true, caption: 'Seno e cosseno', funcoes: [{ nome: 'sin' }, { nome: 'cos' }, { nome: 'ln' }] }} />
      <StudyFigure figure={{ kind: 'triangulo_retangulo', caption: 'Triângulo' }} />
    </div>
    <div>
      <StudyFigure figure={{ kind: 'circulo_trigonometrico', interativo: true, angulo_graus: 210, caption: 'Círculo' }} />
      <StudyFigure figure={{ kind: 'barras', caption: 'Barras', itens: [{ rotulo: 'jan', valor: 3 }, { rotulo: 'fev', valor: -5 }, { rotulo: 'março longo demais', valor: 8 }] }} />
      <StudyFigure figure={{ kind: 'widget', caption: 'Widget', html: '<body style="color:#fff"><p id=o>static</p><script>document.getElementById("o").textContent="script ran"</script></body>', altura: 50 }} />
      <RichReply text={reply} />
    </div>
  </div>,
);
