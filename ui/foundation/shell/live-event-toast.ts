import type { LiveEvent } from '../live/live-event';
import { className } from './class-names';
import type { StudyTrackSummary } from './shelf-map';

function text(value: unknown): string | null {
  if (typeof value === 'string' && value !== '') return value;
  if (typeof value === 'number') return String(value);
  return null;
}

/** The toast for a notable live event, or null for the others. */
export function liveEventToast(event: LiveEvent, tracks: readonly StudyTrackSummary[]): string | null {
  const m = event.metadata;
  switch (`${event.event_type}.${event.event}`) {
    case 'LEVEL.UP': {
      const level = text(m.to_level);
      return level ? `Nível ${level} alcançado.` : 'Você subiu de nível.';
    }
    case 'RANK.UP':
      return `Você subiu para o rank ${text(m.to_rank) ?? text(m.rank) ?? '?'}.`;
    case 'CLASS.UP':
      return `Nova classe: ${className(text(m.to_class) ?? text(m.player_class))}.`;
    case 'STUDY.LEVEL_UP': {
      const id = text(m.track_id);
      const track = id === null ? undefined : tracks.find((t) => String(t.id) === id);
      const label = text(m.label);
      return `${track?.title || 'Uma trilha'} subiu para o nível ${text(m.to) ?? '?'}${label ? ` (${label})` : ''}.`;
    }
    case 'PENALTY.APPLIED':
      return 'Uma penalidade foi aplicada: a Jornada explica o motivo.';
    case 'QUEST.COMPLETED': {
      const title = text(m.title) ?? text(m.name);
      return title ? `Meta concluída: ${title}.` : 'Meta concluída.';
    }
    default:
      return null;
  }
}
