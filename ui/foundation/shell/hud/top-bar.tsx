import type { ShelfMap } from '../shelf-map';
import type { Place } from '../routes';
import { useComposition } from '../composition';
import type { TesseractPreferences } from '../use-tesseract-preferences';
import { AccountMenu } from './account-menu';
import { Breadcrumb } from './breadcrumb';
import { HudFoldToggle } from './hud-fold';
import { StreamStatusBadge } from './stream-status-badge';
import { TesseractControls } from './tesseract-controls';

interface TopBarProps {
  place: Place;
  map: ShelfMap;
  prefs: TesseractPreferences;
  /** In the compact HUD the breadcrumb gives way and the controls fold behind this toggle. */
  fold: { open: boolean; toggle(): void } | null;
}

export function TopBar({ place, map, prefs, fold }: TopBarProps) {
  const HuntPill = useComposition().slots.huntPill;
  return (
    <header className="ov-topbar">
      <a className="ov-brand" href="#/game" aria-label="orvel, voltar ao Núcleo">
        ◆ <span className="ov-brand__name">orvel</span>
      </a>
      {fold ? <HudFoldToggle open={fold.open} toggle={fold.toggle} /> : <Breadcrumb place={place} map={map} />}
      <StreamStatusBadge />
      {HuntPill && <HuntPill />}
      {!fold && <TesseractControls prefs={prefs} />}
      <AccountMenu />
    </header>
  );
}
