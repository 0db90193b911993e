import { useEffect, useId, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { DictationField } from '../../foundation/assistant/dictation-field';
import { reasonReady, REASON_MAX } from './admin-rules';
import { reportTo, useAdminRead, type ConsoleState } from './console-state';
import { followJob, type Job } from './follow-job';

type AgentConfig = { name: string; title?: string; model?: string; version?: number | null; layer?: string; instructions?: string; voice_id?: string | null; editable?: boolean };
type Version = { version: number; config?: { model?: string }; evaluation?: { passed?: boolean } | null };
type VersionAnswer = (Partial<Job> & { registry_state?: string }) | null;

export const REGISTRY_PENDING =
  'A versão foi ativada. A sincronização do rótulo no Langfuse está pendente; publique novamente para tentar sincronizar.';
const TEST_INTERRUPTED = 'Teste interrompido.';
const NO_INSTRUCTIONS = new Set(['speech', 'transcription']);

const evaluationText = (version: Version) =>
  !version.evaluation ? 'pendente' : version.evaluation.passed ? 'aprovado' : 'reprovado';

export function AgentsTab({ console: state }: { console: ConsoleState }) {
  const configs = useAdminRead<{ results: AgentConfig[] }>('configs', state);
  const models = useAdminRead<{ models: string[] }>('models', state);
  const [chosen, setChosen] = useState<string | null>(null);
  const config = configs.data?.results.find((item) => item.name === chosen) ?? null;
  const canWrite = state.capabilities.includes('config:write');

  return (
    <div className="admin-agents">
      {configs.loading && <p role="status">Carregando…</p>}
      <ul className="admin-list">
        {(configs.data?.results ?? []).map((item) => (
          <li key={item.name}>
            <button type="button" className="admin-card" aria-pressed={item.name === chosen} onClick={() => setChosen(item.name)}>
              <strong>{item.title || item.name}</strong>
              <span>
                {item.model} · versão {item.version ?? 'padrão'}
              </span>
              <span className="admin-muted">{item.layer}</span>
            </button>
          </li>
        ))}
      </ul>
      {config && (
        <AgentEditor
          key={`${config.name}:${config.version ?? ''}`}
          config={config}
          models={models.data?.models ?? []}
          canWrite={canWrite}
          console={state}
          onChanged={() => configs.reload()}
        />
      )}
    </div>
  );
}

interface AgentEditorProps {
  config: AgentConfig;
  models: string[];
  canWrite: boolean;
  console: ConsoleState;
  onChanged(): Promise<void>;
}

function AgentEditor({ config, models, canWrite, console: state, onChanged }: AgentEditorProps) {
  const [model, setModel] = useState(config.model ?? '');
  const [instructions, setInstructions] = useState(config.instructions ?? '');
  const [voice, setVoice] = useState(config.voice_id ?? '');
  const [reason, setReason] = useState('');
  const listId = useId();
  const editable = config.editable !== false;
  const fieldsOn = canWrite && editable;
  const versions = useAdminRead<{ versions: Version[] }>(editable ? `configs/${encodeURIComponent(config.name)}` : null, state);
  const mounted = useRef(true);
  useEffect(() => () => void (mounted.current = false), []);

  const act = async (change: () => Promise<VersionAnswer>) => {
    if (state.busy) return;
    state.setBusy(true);
    state.setError(null);
    try {
      const answer = await change();
      if (answer?.registry_state === 'pending') state.setError(REGISTRY_PENDING);
      if (answer?.kind === 'CONFIG_EVAL' && answer.id && answer.status) {
        await followJob(answer as Job, TEST_INTERRUPTED, () => mounted.current);
      }
      await onChanged();
      if (mounted.current) await versions.reload();
    } catch (problem) {
      reportTo(state, problem);
    } finally {
      state.setBusy(false);
    }
  };

  const path = `configs/${encodeURIComponent(config.name)}/`;
  const saveDraft = () =>
    act(() =>
      api.admin<VersionAnswer>(`${path}versions`, 'POST', {
        model: model.trim(),
        instructions,
        reason: reason.trim(),
        ...(config.name === 'speech' && voice.trim() ? { voice_id: voice.trim() } : {}),
      }),
    );

  return (
    <section className="admin-detail" aria-label={`Configuração ${config.title || config.name}`}>
      <h3>{config.title || config.name}</h3>
      <label className="admin-field">
        Modelo
        <input list={listId} value={model} disabled={!fieldsOn} onChange={(event) => setModel(event.target.value)} />
        <datalist id={listId}>
          {models.map((name) => (
            <option key={name} value={name} />
          ))}
        </datalist>
      </label>
      <div className="admin-field">
        <span>Orientações adicionais</span>
        <DictationField
          label="Orientações adicionais"
          rows={6}
          value={instructions}
          onChange={setInstructions}
          disabled={!fieldsOn || NO_INSTRUCTIONS.has(config.name)}
        />
      </div>
      {config.name === 'speech' && (
        <label className="admin-field">
          Identificador da voz
          <input value={voice} disabled={!fieldsOn} onChange={(event) => setVoice(event.target.value)} />
        </label>
      )}
      <p className="admin-muted">As regras de segurança e as permissões das ferramentas são mantidas pelo sistema.</p>
      {fieldsOn && (
        <>
          <label className="admin-field">
            Motivo
            <input value={reason} maxLength={REASON_MAX} onChange={(event) => setReason(event.target.value)} />
          </label>
          <button type="button" className="ov-button ov-button--primary" disabled={state.busy || !reasonReady(reason)} onClick={() => void saveDraft()}>
            Salvar rascunho
          </button>
        </>
      )}
      <ul className="admin-list">
        {(versions.data?.versions ?? []).map((version) => (
          <li key={version.version} className="admin-entry">
            <span>
              Versão {version.version} {version.config?.model} · teste {evaluationText(version)}
            </span>
            {canWrite && (
              <div className="admin-row">
                <button
                  type="button"
                  className="ov-button"
                  disabled={state.busy}
                  onClick={() => void act(() => api.admin<VersionAnswer>(`${path}versions/${version.version}/evaluate`, 'POST', {}))}
                >
                  Testar
                </button>
                <button
                  type="button"
                  className="ov-button"
                  disabled={state.busy || version.evaluation?.passed !== true || !reasonReady(reason)}
                  onClick={() => void act(() => api.admin<VersionAnswer>(`${path}activate`, 'POST', { version: version.version, reason: reason.trim() }))}
                >
                  Publicar / reverter
                </button>
              </div>
            )}
          </li>
        ))}
      </ul>
    </section>
  );
}
