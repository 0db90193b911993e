import { useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { ErrorPanel } from '../../foundation/components/error-panel';
import { LoadingPanel } from '../../foundation/components/loading-panel';
import { StaleBanner } from '../../foundation/components/stale-banner';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { errorMessage } from '../../foundation/errors/error-message';
import { useHunts } from '../../game/hunts/hunt-context';
import { ProjectDetail, type ChangeKind } from './project-detail';
import { ProjectForm } from './project-form';
import { ProjectList } from './project-list';
import { projectAssistantRequest } from './project-assistant';
import { focusCard, type Id } from './project-model';
import { useProjects } from './use-projects';
import './projects.css';

interface ProjectsPageProps {
  go?: (route: string) => void;
  onAskAssistant?: (request: { title?: string; message?: string }) => void;
}

/** Projects: board cards, focus time and goals grouped under a name, with levels and one-time rewards. */
export default function ProjectsPage({ go, onAskAssistant }: ProjectsPageProps) {
  const projects = useProjects();
  const dialogs = useDialogs();
  const { openPicker } = useHunts();
  const [creating, setCreating] = useState(false);
  const [running, setRunningState] = useState<ChangeKind | null>(null);
  const runningRef = useRef<ChangeKind | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const setRunning = (kind: ChangeKind | null) => {
    runningRef.current = kind;
    setRunningState(kind);
  };

  async function runChange(kind: ChangeKind, request: () => Promise<unknown>, text: string): Promise<boolean> {
    if (runningRef.current) return false;
    setRunning(kind);
    setNotice(null);
    try {
      await request();
      await projects.loadList(true);
      setNotice(text);
      return true;
    } catch (error) {
      void dialogs.showAlert(errorMessage(error) || 'Não foi possível concluir a alteração.');
      return false;
    } finally {
      setRunning(null);
    }
  }

  async function createProject(values: { name: string; description: string }) {
    if (runningRef.current) return;
    setRunning('project');
    setNotice(null);
    try {
      const created = await api.createProject<{ id?: Id }>(values);
      if (created?.id != null) projects.select(created.id);
      setCreating(false);
      await projects.loadList(true);
      setNotice('Projeto criado.');
    } catch (error) {
      void dialogs.showAlert(`Falha ao criar o projeto: ${errorMessage(error)}`);
    } finally {
      setRunning(null);
    }
  }

  const { project } = projects;
  const firstLoad = projects.projects.length === 0;
  if (firstLoad && projects.listLoading) return <LoadingPanel message="Carregando seus projetos…" />;
  if (firstLoad && projects.listError) return <ErrorPanel detail={projects.listError} onRetry={() => void projects.loadList(false)} />;

  let detail;
  if (project && String(project.id) === String(projects.selectedId)) {
    detail = (
      <>
        {projects.projectError && <StaleBanner onRetry={projects.reloadProject} />}
        <ProjectDetail
          key={String(project.id)}
          project={project}
          running={running}
          runChange={runChange}
          onFocusTask={(task, boardCards) => openPicker(focusCard(task, boardCards))}
          askAvailable={onAskAssistant !== undefined}
          onAsk={() => (onAskAssistant ? onAskAssistant(projectAssistantRequest(project)) : go?.('architect'))}
        />
      </>
    );
  } else if (projects.projectLoading) {
    detail = <p role="status">Carregando o projeto…</p>;
  } else if (projects.projectError) {
    detail = <ErrorPanel detail={projects.projectError} onRetry={projects.reloadProject} />;
  } else {
    detail = (
      <p className="project-empty">
        {projects.projects.length > 0 ? 'Selecione um projeto para ver tarefas, foco e metas.' : 'Crie um projeto para começar.'}
      </p>
    );
  }

  return (
    <section className="projects" data-tesseract-panel aria-label="Projetos">
      {projects.listError && <StaleBanner onRetry={() => void projects.loadList(false)} />}
      {notice && (
        <p className="project-notice" role="status">
          {notice}
          <button type="button" className="project-icon-button" aria-label="Fechar aviso" onClick={() => setNotice(null)}>
            ×
          </button>
        </p>
      )}
      <div className="projects__layout">
        <nav className="projects__list" aria-label="Lista de projetos">
          <ProjectList
            projects={projects.projects}
            selectedId={projects.selectedId}
            loading={projects.listLoading}
            onRefresh={() => void projects.loadList(false)}
            onSelect={(id) => {
              setNotice(null);
              projects.choose(id);
            }}
          />
          {projects.projects.length === 0 && !creating && (
            <div className="project-empty">
              <p>Nenhum projeto ainda.</p>
              <p>Reúna tarefas, tempo de foco e metas em um só lugar.</p>
            </div>
          )}
          {creating ? (
            <ProjectForm
              submitLabel="Criar projeto"
              busyLabel="Criando…"
              busy={running === 'project'}
              onSubmit={(values) => void createProject(values)}
              onCancel={() => setCreating(false)}
            />
          ) : (
            <button type="button" className="ov-button" onClick={() => setCreating(true)}>
              <span aria-hidden="true">+</span> Novo projeto
            </button>
          )}
        </nav>
        <div className="projects__detail">{detail}</div>
      </div>
      {dialogs.dialog}
    </section>
  );
}
