import { buildInfo } from '../boot/build-info';
import type { Updater } from './host-updater';
import { UpdateControl } from './update-control';
import { versionLine, versionTooltip } from './version-label';

/** The build's identity, followed by the update control (which checks for updates when shown). */
export function VersionFooter({ updater }: { updater?: Updater }) {
  return (
    <footer className="version-footer">
      <p aria-label="Versão do aplicativo" title={versionTooltip(buildInfo)}>
        {versionLine(buildInfo, navigator.platform)}
      </p>
      <UpdateControl updater={updater} />
    </footer>
  );
}
