import type { ShelfMap } from '../shelf-map';
import type { Place } from '../routes';
import { useComposition } from '../composition';
import type { TesseractPreferences } from '../use-tesseract-preferences';
import { AccountMenu } from './account-menu';
import { Breadcrumb } from './breadcrumb';
import { StreamStatusBadge } from './stream-status-badge';
import { TesseractControls } from './tesseract-controls';

export function TopBar({ place, map, prefs }: { place: Place; map: ShelfMap; prefs: TesseractPreferences }) {
  const HuntPill = useComposition().slots.huntPill;
  return (
    <header className="ov-topbar">
      <a className="ov-brand" href="#/game" aria-label="orvel, voltar ao Núcleo">
        ◆ orvel
      </a>
      <Breadcrumb place={place} map={map} />
      <StreamStatusBadge />
      {HuntPill && <HuntPill />}
      <TesseractControls prefs={prefs} />
      <AccountMenu />
    </header>
  );
}
