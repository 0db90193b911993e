import { useRef } from 'react';
import { StudyText } from '../text/study-text';
import type { ExplanationMode, PaperSection } from './paper-records';
import { DEEP_DIVES, EXPLANATION_MODES } from './paper-tables';
import type { ZoomAsk } from './pdf-stage';
import { useSelectionWatcher } from '../tutor';

interface SectionPanelProps {
  sections: PaperSection[];
  section: number;
  mode: ExplanationMode;
  onMode(mode: ExplanationMode): void;
  onSection(index: number): void;
  onZoom(ask: ZoomAsk): void;
  onVerify(): void;
}

function modeText(section: PaperSection, mode: ExplanationMode): string {
  if (mode === 'intuition') return section.intuition_md || section.professor_md || '';
  if (mode === 'technical') return section.technical_md || section.professor_md || '';
  return section.professor_md || section.intuition_md || '';
}

/** The explanation of the current section, its glossary and its deep dives. */
export function SectionPanel({ sections, section: index, mode, onMode, onSection, onZoom, onVerify }: SectionPanelProps) {
  const article = useRef<HTMLElement>(null);
  const { selection, clear: clearSelection } = useSelectionWatcher(article, true);
  const selected = selection?.text.replace(/\s+/g, ' ') ?? '';
  const section = sections[index] ?? sections[0];
  const startPage = section.start_page ?? 1;
  const last = index >= sections.length - 1;
  const sectionName = section.title || 'Seção';

  return (
    <div className="papers-text">
      <div className="papers-row" role="group" aria-label="Seções">
        {sections.map((entry, position) => (
          <button key={entry.id ?? position} type="button" className="papers-chip papers-chip--button" aria-pressed={position === index} onClick={() => onSection(position)}>
            {entry.title || `Seção ${position + 1}`}
          </button>
        ))}
      </div>
      <div className="papers-modes" role="group" aria-label="Modo de explicação">
        {EXPLANATION_MODES.map((entry) => (
          <button key={entry.key} type="button" className="papers-mode" aria-pressed={mode === entry.key} onClick={() => onMode(entry.key)}>
            <strong>{entry.label}</strong>
            <span>{entry.hint}</span>
          </button>
        ))}
      </div>
      <article ref={article} className="papers-article">
        {section.key_takeaway && <p className="papers-takeaway">{section.key_takeaway}</p>}
        <StudyText text={modeText(section, mode)} />
      </article>
      {selected && (
        <p className="papers-row papers-selection">
          <span>Trecho: “{selected.slice(0, 60)}”</span>
          <button
            type="button"
            className="ov-button ov-button--primary"
            onClick={() => {
              onZoom({ kind: 'prerequisite', excerpt: selected, concept: selected.slice(0, 64), page: startPage, rect: null });
              clearSelection();
            }}
          >
            Dar Zoom Cognitivo neste trecho
          </button>
        </p>
      )}
      {(section.symbols ?? []).length > 0 && (
        <section aria-labelledby="papers-glossary">
          <h4 id="papers-glossary">Glossário de Símbolos desta Seção</h4>
          <dl className="papers-glossary">
            {(section.symbols ?? []).map((symbol) => (
              <div key={symbol.symbol}>
                <dt>{symbol.symbol}</dt>
                <dd>
                  {symbol.meaning}
                  <br />
                  <span className="papers-muted">Intuição: {symbol.intuition}</span>
                </dd>
              </div>
            ))}
          </dl>
        </section>
      )}
      <section aria-labelledby="papers-deep">
        <h4 id="papers-deep">Aprofundar Fundamentos desta Seção</h4>
        <div className="papers-row">
          {DEEP_DIVES.map((dive) => (
            <button
              key={dive.kind}
              type="button"
              className="ov-button"
              onClick={() =>
                onZoom({
                  kind: dive.kind,
                  excerpt: section.source_anchor || section.key_takeaway || section.title || '',
                  concept: `${sectionName} (${dive.label})`,
                  page: startPage,
                  rect: null,
                })
              }
            >
              {dive.label}
            </button>
          ))}
        </div>
      </section>
      <p className="papers-row papers-row--spread">
        <button type="button" className="ov-button" disabled={index === 0} onClick={() => onSection(index - 1)}>
          ← Seção anterior
        </button>
        {last ? (
          <button type="button" className="ov-button ov-button--primary" onClick={onVerify}>
            Ir para Verificação →
          </button>
        ) : (
          <button type="button" className="ov-button" onClick={() => onSection(index + 1)}>
            Próxima seção →
          </button>
        )}
      </p>
    </div>
  );
}
