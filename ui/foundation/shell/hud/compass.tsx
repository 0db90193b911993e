import type { CorridorId } from '../../tesseract/corridors';
import { corridorLabel } from '../corridor-labels';
import type { ShelfMap } from '../shelf-map';
import type { Place } from '../routes';

/** The cross of the compass: objetivos above, estudo left, the Núcleo centre, trabalho right, acervo below. */
const LAYOUT: readonly (CorridorId | 'nucleo')[] = ['objetivos', 'estudo', 'nucleo', 'trabalho', 'acervo', 'assistente', 'voce'];

interface CompassProps {
  place: Place;
  map: ShelfMap;
  goHome(): void;
  goCorridor(id: CorridorId): void;
}

export function Compass({ place, map, goHome, goCorridor }: CompassProps) {
  return (
    <nav className="ov-compass" aria-label="Corredores do tesseract">
      {LAYOUT.map((id) => {
        if (id === 'nucleo') {
          return (
            <button
              key={id}
              type="button"
              className="ov-compass__item ov-compass__item--nucleo"
              title="Núcleo · Hoje"
              aria-current={place.kind === 'home' ? 'location' : undefined}
              onClick={goHome}
            >
              <span className="ov-key" aria-hidden="true">
                ◆
              </span>{' '}
              Núcleo
            </button>
          );
        }
        const corridor = corridorLabel(id);
        const closed = map[id].length === 0;
        return (
          <button
            key={id}
            type="button"
            className={`ov-compass__item ov-compass__item--${id}`}
            disabled={closed}
            title={`${corridor.label} · ${corridor.where}${closed ? ' · fechado nesta conta' : ''}`}
            aria-current={place.arm === id ? 'location' : undefined}
            onClick={() => goCorridor(id)}
          >
            <span className="ov-key" aria-hidden="true">
              {corridor.glyph}
            </span>{' '}
            {corridor.label}
          </button>
        );
      })}
    </nav>
  );
}
