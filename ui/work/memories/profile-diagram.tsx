import { Compass, Heart, Hammer, Sparkles, type LucideIcon } from 'lucide-react';
import type { KeyboardEvent } from 'react';
import { MAP_AREAS, type AreaGroup } from './memory-rules';

const HUB = { x: 300, y: 205 };
const ICONS: Record<AreaGroup, LucideIcon> = { preferences: Sparkles, goals: Compass, learning: Hammer, interests: Heart };

interface AreaPickerProps {
  hubName: string;
  counts: Record<AreaGroup, number>;
  selected: AreaGroup;
  onSelect: (group: AreaGroup) => void;
}

/** The map drawn: the person at the centre and a curve to each of the four areas. */
export function ProfileDiagram({ hubName, counts, selected, onSelect }: AreaPickerProps) {
  const onKey = (event: KeyboardEvent, group: AreaGroup) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    onSelect(group);
  };
  return (
    <svg className="profile-diagram" viewBox="0 0 600 420" role="group" aria-label="Seu mapa">
      {MAP_AREAS.map((area) => (
        <path
          key={`curve-${area.group}`}
          className={`profile-diagram__curve${area.group === selected ? ' is-selected' : ''}`}
          d={`M ${HUB.x} ${HUB.y} Q ${area.x} ${HUB.y} ${area.x} ${area.y}`}
        />
      ))}
      <circle className="profile-diagram__hub" cx={HUB.x} cy={HUB.y} r={62} />
      <text className="profile-diagram__hub-name" x={HUB.x} y={HUB.y + 6} textAnchor="middle">
        {hubName}
      </text>
      {MAP_AREAS.map((area) => {
        const Icon = ICONS[area.group];
        return (
          <g
            key={area.group}
            className={`profile-diagram__area${area.group === selected ? ' is-selected' : ''}`}
            role="button"
            tabIndex={0}
            aria-pressed={area.group === selected}
            aria-label={`${area.label}: ${counts[area.group]} registros`}
            onClick={() => onSelect(area.group)}
            onKeyDown={(event) => onKey(event, area.group)}
          >
            <circle cx={area.x} cy={area.y} r={40} />
            <Icon x={area.x - 14} y={area.y - 14} width={28} height={28} aria-hidden="true" />
            <text x={area.x} y={area.y + 62} textAnchor="middle" className="profile-diagram__label">
              {area.label}
            </text>
            <text x={area.x} y={area.y + 80} textAnchor="middle" className="profile-diagram__count">
              {counts[area.group]} registros
            </text>
          </g>
        );
      })}
    </svg>
  );
}

/** The same choice on narrow windows: a two-by-two grid of buttons. */
export function AreaGrid({ counts, selected, onSelect }: Omit<AreaPickerProps, 'hubName'>) {
  return (
    <div className="profile-grid" role="group" aria-label="Seu mapa">
      {MAP_AREAS.map((area) => (
        <button key={area.group} type="button" className="profile-grid__area" aria-pressed={area.group === selected} onClick={() => onSelect(area.group)}>
          <span className="profile-grid__label">{area.label}</span>
          <span className="profile-grid__count">{counts[area.group]} registros</span>
        </button>
      ))}
    </div>
  );
}
