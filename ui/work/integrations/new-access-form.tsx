import { useState, type FormEvent } from 'react';
import { PermissionGrid } from './permission-grid';
import { DEFAULT_EXPIRY_DAYS, DEFAULT_SCOPES, KEY_EXPIRY_CHOICES, NAME_LIMIT } from './integration-rules';

interface NewAccessFormProps {
  disabled: boolean;
  busy: boolean;
  /** Resolves true when the key was created, so the name can be emptied. */
  onCreate(input: { name: string; scopes: string[]; expires_in_days: number | null }): Promise<boolean>;
}

const NO_LIMIT = 'none';

export function NewAccessForm({ disabled, busy, onCreate }: NewAccessFormProps) {
  const [name, setName] = useState('');
  const [scopes, setScopes] = useState<string[]>(DEFAULT_SCOPES);
  const [expiry, setExpiry] = useState(String(DEFAULT_EXPIRY_DAYS));
  const blocked = disabled || busy || name.trim() === '' || scopes.length === 0;

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (blocked) return;
    const created = await onCreate({ name: name.trim(), scopes, expires_in_days: expiry === NO_LIMIT ? null : Number(expiry) });
    if (created) setName('');
  };

  return (
    <form className="integrations-section" aria-label="Novo acesso" onSubmit={(event) => void submit(event)}>
      <h3>Novo acesso</h3>
      <label className="integrations-field">
        Nome do agente
        <input value={name} required maxLength={NAME_LIMIT} placeholder="Meu agente professor" disabled={disabled} onChange={(event) => setName(event.target.value)} />
      </label>
      <PermissionGrid name="Novo acesso" scopes={scopes} onChange={setScopes} disabled={disabled} />
      <label className="integrations-field">
        Validade
        <select value={expiry} disabled={disabled} onChange={(event) => setExpiry(event.target.value)}>
          {KEY_EXPIRY_CHOICES.map((choice) => (
            <option key={choice.label} value={choice.days === null ? NO_LIMIT : String(choice.days)}>
              {choice.label}
            </option>
          ))}
        </select>
      </label>
      <button type="submit" className="ov-button ov-button--primary" disabled={blocked}>
        {busy ? 'Salvando…' : 'Criar chave'}
      </button>
    </form>
  );
}
