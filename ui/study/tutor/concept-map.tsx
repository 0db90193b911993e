import { useMemo, useState } from 'react';
import { useNarrowWindow } from '../../foundation/assistant/use-narrow-window';
import { cutLabel, edgePath, layoutMap, NODE_HEIGHT, NODE_WIDTH } from './concept-map-layout';
import type { ConceptNode } from './tutor-records';

const NARROW_PX = 800;

/** Downloads a drawing as an SVG file. */
function exportSvg(svg: SVGSVGElement | null, name: string) {
  if (!svg) return;
  const text = `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(svg)}`;
  const address = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
  const link = document.createElement('a');
  link.href = address;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(address), 1000);
}

/** "Explore a explicação": the concept map as a drawing, with one button per concept for the keyboard. */
export function ConceptMap({ nodes }: { nodes: ConceptNode[] }) {
  const layout = useMemo(() => layoutMap(nodes), [nodes]);
  const [selectedId, setSelectedId] = useState(nodes[0]?.id);
  const narrow = useNarrowWindow(NARROW_PX);
  const [explored, setExplored] = useState(false);
  const [svg, setSvg] = useState<SVGSVGElement | null>(null);
  const selected = nodes.find((node) => node.id === selectedId);
  const parent = selected?.parent != null ? nodes.find((node) => node.id === selected.parent) : undefined;
  const drawn = !narrow || explored;

  return (
    <section className="tutor-map" aria-label="Explore a explicação">
      <h4 className="tutor-section-title">Explore a explicação</h4>
      <div className="study-row">
        {narrow && (
          <button type="button" className="ov-button" aria-expanded={explored} onClick={() => setExplored((value) => !value)}>
            {explored ? 'Recolher mapa gráfico' : 'Explorar mapa gráfico'}
          </button>
        )}
        {drawn && (
          <button type="button" className="ov-button" onClick={() => exportSvg(svg, 'mapa-da-aula.svg')}>
            Exportar mapa
          </button>
        )}
      </div>
      {drawn && (
        <div className="tutor-map__scroll">
          <svg
            ref={setSvg}
            xmlns="http://www.w3.org/2000/svg"
            width={layout.width}
            height={layout.height}
            viewBox={`0 0 ${layout.width} ${layout.height}`}
            role="img"
            aria-label="Mapa da explicação"
          >
            <rect width={layout.width} height={layout.height} fill="#161826" />
            {layout.edges.map((edge) => (
              <path key={`${edge.from.node.id}-${edge.to.node.id}`} d={edgePath(edge)} fill="none" stroke="#75798c" strokeWidth={2} />
            ))}
            {layout.placed.map(({ node, x, y }) => (
              <g key={node.id} onClick={() => setSelectedId(node.id)} style={{ cursor: 'pointer' }}>
                <rect
                  x={x - NODE_WIDTH / 2}
                  y={y - NODE_HEIGHT / 2}
                  width={NODE_WIDTH}
                  height={NODE_HEIGHT}
                  rx={14}
                  fill={node.id === selectedId ? '#423a6a' : '#232532'}
                  stroke="#9184d9"
                />
                <text x={x} y={y} fill="#e9e9ed" fontSize={13} textAnchor="middle" dominantBaseline="middle">
                  {cutLabel(node.label)}
                </text>
              </g>
            ))}
          </svg>
        </div>
      )}
      <div className="study-row">
        {nodes.map((node) => (
          <button key={node.id} type="button" className="ov-button" aria-pressed={node.id === selectedId} onClick={() => setSelectedId(node.id)}>
            {node.label}
          </button>
        ))}
      </div>
      {selected && (
        <div className="tutor-map__detail">
          <strong>{selected.label}</strong>
          {selected.detail && <p>{selected.detail}</p>}
          {parent && <p className="study-muted">{`Ligado a ${parent.label}`}</p>}
        </div>
      )}
    </section>
  );
}
