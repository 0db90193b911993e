import { useEffect, useState } from 'react';
import { Trash2 } from 'lucide-react';
import { PermissionGrid } from './permission-grid';
import { accessLine, accessState, NAME_LIMIT, sameScopes, type McpAccess } from './integration-rules';

interface AccessCardProps {
  access: McpAccess;
  busy: boolean;
  onSave(name: string, scopes: string[]): void;
  onRevoke(): void;
}

export function AccessCard({ access, busy, onSave, onRevoke }: AccessCardProps) {
  const [name, setName] = useState(access.name);
  const [scopes, setScopes] = useState(access.scopes);
  // Follows the saved access; a reload that brings the same values keeps an unsaved edit.
  const savedScopes = access.scopes.join(' ');
  useEffect(() => {
    setName(access.name);
    setScopes(savedScopes ? savedScopes.split(' ') : []);
  }, [access.name, savedScopes]);

  const state = accessState(access);
  const active = state === 'Ativo';
  const changed = name !== access.name || !sameScopes(scopes, access.scopes);
  const canSave = active && !busy && changed && name.trim() !== '' && scopes.length > 0;

  return (
    <li className="integrations-card">
      <div className="integrations-card__head">
        <input
          aria-label={`Nome de ${access.name}`}
          value={name}
          maxLength={NAME_LIMIT}
          disabled={!active || busy}
          onChange={(event) => setName(event.target.value)}
        />
        <span className={`integrations-state integrations-state--${active ? 'ok' : 'muted'}`}>{state}</span>
      </div>
      <PermissionGrid name={access.name} scopes={scopes} onChange={setScopes} disabled={!active || busy} />
      <p className="integrations-muted">{accessLine(access)}</p>
      {active && (
        <div className="integrations-actions">
          <button type="button" className="ov-button ov-button--primary" disabled={!canSave} onClick={() => onSave(name.trim(), scopes)}>
            Salvar permissões
          </button>
          <button type="button" className="ov-button" disabled={busy} onClick={onRevoke}>
            <Trash2 size={14} aria-hidden="true" /> Revogar acesso
          </button>
        </div>
      )}
    </li>
  );
}
