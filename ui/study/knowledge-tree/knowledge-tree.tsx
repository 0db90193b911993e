import { useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { knowOf, MASTERY, masteryClass, observed, type MasteryClass } from './mastery';
import { asTreeNode, layoutTree, NODE_WIDTH, nodeKey, weakestKey, type PlacedNode, type TreeGroup, type TreeNode } from './tree-layout';
import './knowledge-tree.css';

export type { TreeGroup, TreeNode } from './tree-layout';

interface KnowledgeTreeProps {
  trackGroups: TreeGroup[];
  /** All tracks' groups, or null while they load. */
  allGroups: TreeGroup[] | null;
  trackTitle?: string;
  showScope?: boolean;
  measure?: 'bkt' | 'acertos';
  lessonBusy?: boolean;
  onRequestLesson?(node: TreeNode): void;
  onAsk?(node: TreeNode): void;
}

const pct = (value: number | undefined) => `${Math.round((value ?? 0) * 100)}%`;

function Detail({ node, byKey, measure, lessonBusy, onSelect, onRequestLesson, onAsk }: {
  node: PlacedNode;
  byKey: Map<string, PlacedNode>;
  measure: 'bkt' | 'acertos';
  lessonBusy: boolean;
  onSelect(key: string): void;
  onRequestLesson?(node: TreeNode): void;
  onAsk?(node: TreeNode): void;
}) {
  const { concept } = node;
  const kind = masteryClass(concept);
  const opportunities = concept.opportunities ?? 0;
  const correct = concept.correct ?? 0;
  const parents = (concept.parents ?? []).filter((name) => byKey.has(nodeKey(node.group, name)));
  let measured: string;
  if (measure === 'acertos') {
    if (opportunities <= 0) measured = 'Ainda não medido: responda a Verificação do artigo para ver seu acerto neste conceito.';
    else measured = `${correct} de ${opportunities} ${opportunities === 1 ? 'questão certa' : 'questões certas'} na Verificação`;
  } else {
    measured = observed(concept) ? `${opportunities} oportunidades medidas · ${correct} certas` : 'Crença vinda de propagação: nenhuma questão ainda.';
  }
  return (
    <aside className={`ktree-detail ktree-role--${MASTERY[kind].role}`} aria-label={`Conceito ${concept.name}`} aria-live="polite">
      <span className="ktree-detail__class">{MASTERY[kind].node}</span>
      <h3 className="ktree-detail__name">{concept.name}</h3>
      <p>{measured}</p>
      {measure === 'bkt' && (
        <dl className="ktree-tiles">
          {[
            ['P(SABE)', concept.p_know, 'crença atual'],
            ['P(APRENDER)', concept.p_learn, 'por oportunidade'],
            ['P(CHUTE)', concept.p_guess, 'acerta sem saber'],
            ['P(DESLIZE)', concept.p_slip, 'erra sabendo'],
          ].map(([title, value, caption]) => (
            <div key={title as string}>
              <dt>{title as string}</dt>
              <dd>{pct(value as number | undefined)}</dd>
              <dd className="ktree-muted">{caption as string}</dd>
            </div>
          ))}
        </dl>
      )}
      <p>
        {'Depende de: '}
        {parents.length === 0
          ? 'nenhum: é raiz'
          : parents.map((name, index) => (
              <span key={name}>
                {index > 0 && ', '}
                <button type="button" className="ktree-link" onClick={() => onSelect(nodeKey(node.group, name))}>
                  {name}
                </button>
              </span>
            ))}
      </p>
      <div className="ktree-actions">
        {onRequestLesson && (
          <button type="button" className="ov-button ov-button--primary" disabled={lessonBusy} onClick={() => onRequestLesson(asTreeNode(node))}>
            {lessonBusy ? 'orvel prepara a lição…' : 'Pedir lição sobre isto'}
          </button>
        )}
        {onAsk && (
          <button type="button" className="ov-button" onClick={() => onAsk(asTreeNode(node))}>
            {' Perguntar ao Assistente'}
          </button>
        )}
      </div>
    </aside>
  );
}

/** The layered map of concepts: roots on top, and in each layer the weakest on the left. */
export function KnowledgeTree({ trackGroups, allGroups, trackTitle, showScope = true, measure = 'bkt', lessonBusy = false, onRequestLesson, onAsk }: KnowledgeTreeProps) {
  const [scope, setScope] = useState<'track' | 'all'>('track');
  const groups = scope === 'all' && allGroups ? allGroups : trackGroups;
  const layout = useMemo(() => layoutTree(groups), [groups]);
  const byKey = useMemo(() => new Map(layout.nodes.map((node) => [node.key, node])), [layout]);
  const [chosen, setChosen] = useState<string | null>(null);
  // A selection that no longer exists gives way to the weakest concept.
  const selectedKey = chosen && byKey.has(chosen) ? chosen : weakestKey(layout.nodes);
  const selected = selectedKey ? byKey.get(selectedKey)! : null;
  const canvas = useRef<HTMLDivElement>(null);

  // The nodes are one stop of the Tab order (the selected one); the arrow keys walk the drawing order,
  // so a large tree does not stand between the keyboard and the detail panel.
  const walk = (event: KeyboardEvent<HTMLButtonElement>, index: number) => {
    const last = layout.nodes.length - 1;
    const steps: Record<string, number> = { ArrowRight: index + 1, ArrowDown: index + 1, ArrowLeft: index - 1, ArrowUp: index - 1, Home: 0, End: last };
    const target = steps[event.key];
    if (target === undefined) return;
    event.preventDefault();
    const next = Math.min(last, Math.max(0, target));
    setChosen(layout.nodes[next].key);
    canvas.current?.querySelectorAll<HTMLElement>('.ktree-node')[next]?.focus();
  };

  return (
    <section className="ktree" aria-labelledby="ktree-title">
      <span className="ktree-kicker">ÁRVORE DE CONHECIMENTO</span>
      <h2 id="ktree-title" className="ktree-title">
        O que sustenta o quê
      </h2>
      <p className="ktree-muted">Raízes em cima, dependentes embaixo. Em cada camada, o mais fraco fica à esquerda: é por onde estudar.</p>
      {showScope && (
        <div className="ktree-scope" role="group" aria-label="Escopo">
          <button type="button" className="ov-button" aria-pressed={scope === 'track'} title={trackTitle} onClick={() => setScope('track')}>
            Esta trilha
          </button>
          <button type="button" className="ov-button" aria-pressed={scope === 'all'} disabled={allGroups === null} title={allGroups === null ? 'carregando…' : undefined} onClick={() => setScope('all')}>
            Geral
          </button>
        </div>
      )}
      <ul className="ktree-legend" aria-label="Legenda">
        {(Object.keys(MASTERY) as MasteryClass[]).map((kind) => (
          <li key={kind} className={`ktree-role--${MASTERY[kind].role}`}>
            <span className="ktree-legend__dot" aria-hidden="true" />
            {MASTERY[kind].legend}
          </li>
        ))}
      </ul>
      {layout.nodes.length === 0 ? (
        <p className="ktree-muted">O mapa ainda não nasceu: ele cresce a cada lição respondida.</p>
      ) : (
        <div className="ktree-body">
          <div className="ktree-scroll">
            <div ref={canvas} className="ktree-canvas" style={{ width: layout.width, height: layout.height }}>
              <svg className="ktree-edges" width={layout.width} height={layout.height} aria-hidden="true">
                {layout.edges.map((edge) => {
                  const lit = edge.from === selectedKey || edge.to === selectedKey;
                  return <path key={`${edge.from}>${edge.to}`} d={edge.path} className={lit ? 'ktree-edge ktree-edge--lit' : 'ktree-edge'} />;
                })}
              </svg>
              {layout.titles.map((title) => (
                <span key={`${title.text}-${title.y}`} className="ktree-group" style={{ top: title.y }}>
                  {title.text}
                </span>
              ))}
              {layout.nodes.map((node, index) => {
                const kind = masteryClass(node.concept);
                return (
                  <button
                    key={node.key}
                    type="button"
                    className={`ktree-node ktree-role--${MASTERY[kind].role}${node.key === selectedKey ? ' ktree-node--selected' : ''}`}
                    style={{ left: node.x - NODE_WIDTH / 2, top: node.y - 22, width: NODE_WIDTH }}
                    tabIndex={node.key === selectedKey ? 0 : -1}
                    aria-pressed={node.key === selectedKey}
                    aria-label={`${node.concept.name}: ${observed(node.concept) ? pct(knowOf(node.concept)) : MASTERY.novo.legend}`}
                    onClick={() => setChosen(node.key)}
                    onKeyDown={(event) => walk(event, index)}
                  >
                    <span className="ktree-node__disc">{observed(node.concept) ? Math.round(knowOf(node.concept) * 100) : '·'}</span>
                    <span className="ktree-node__name">{node.concept.name}</span>
                  </button>
                );
              })}
            </div>
          </div>
          {selected && (
            <Detail node={selected} byKey={byKey} measure={measure} lessonBusy={lessonBusy} onSelect={setChosen} onRequestLesson={onRequestLesson} onAsk={onAsk} />
          )}
        </div>
      )}
    </section>
  );
}
