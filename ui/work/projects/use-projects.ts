import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { sameId, type Id, type Project, type ProjectSummary } from './project-model';

export const PROJECT_EVENT_TYPES = ['PROJECT', 'POMODORO', 'CARD'];

const isSessionChange = (error: unknown) => (error as { status?: unknown } | null)?.status === 499;

/**
 * The project list and the selected project. Project loads may overlap: each takes a number,
 * and only the latest one, for the project still selected, is shown.
 */
export function useProjects() {
  const [projects, setProjects] = useState<ProjectSummary[]>([]);
  const [listLoading, setListLoading] = useState(true);
  const [listError, setListError] = useState<string | null>(null);
  const [selectedId, setSelectedId] = useState<Id | null>(null);
  const [project, setProject] = useState<Project | null>(null);
  const [projectLoading, setProjectLoading] = useState(false);
  const [projectError, setProjectError] = useState<string | null>(null);
  const selected = useRef<Id | null>(null);
  const shown = useRef<Project | null>(null);
  const projectLoad = useRef(0);
  const listLoad = useRef(0);

  const select = useCallback((id: Id | null) => {
    selected.current = id;
    setSelectedId(id);
  }, []);

  const loadProject = useCallback(async (id: Id, quiet: boolean) => {
    const mine = ++projectLoad.current;
    if (!quiet) {
      shown.current = null;
      setProject(null);
    }
    setProjectLoading(true);
    setProjectError(null);
    try {
      const loaded = await api.getProject<Project>(id);
      if (mine !== projectLoad.current || !sameId(selected.current, id)) return;
      shown.current = loaded;
      setProject(loaded);
    } catch (error) {
      if (mine !== projectLoad.current || !sameId(selected.current, id) || isSessionChange(error)) return;
      setProjectError(errorMessage(error) || 'Falha ao carregar o projeto.');
      if (!quiet) {
        shown.current = null;
        setProject(null);
      }
    } finally {
      if (mine === projectLoad.current) setProjectLoading(false);
    }
  }, []);

  const loadList = useCallback(
    async (quiet: boolean) => {
      const mine = ++listLoad.current;
      if (!quiet) setListLoading(true);
      setListError(null);
      try {
        const answer = await api.listProjects<unknown>();
        if (mine !== listLoad.current) return;
        const list = Array.isArray(answer) ? (answer as ProjectSummary[]) : [];
        setProjects(list);
        const keep = list.find((entry) => sameId(entry.id, selected.current));
        const next = keep ? keep.id : (list[0]?.id ?? null);
        select(next);
        if (next !== null) {
          void loadProject(next, quiet && sameId(shown.current?.id, next));
        } else {
          projectLoad.current += 1;
          shown.current = null;
          setProject(null);
          setProjectError(null);
          setProjectLoading(false);
        }
      } catch (error) {
        if (mine !== listLoad.current || isSessionChange(error)) return;
        setListError(errorMessage(error) || 'Falha ao carregar os projetos.');
      } finally {
        if (mine === listLoad.current) setListLoading(false);
      }
    },
    [loadProject, select],
  );

  useEffect(() => {
    void loadList(false);
    return () => {
      listLoad.current += 1;
      projectLoad.current += 1;
    };
  }, [loadList]);
  const quietReload = useCallback(() => loadList(true), [loadList]);
  useLiveRefresh(quietReload, PROJECT_EVENT_TYPES);

  const choose = useCallback(
    (id: Id) => {
      select(id);
      void loadProject(id, false);
    },
    [loadProject, select],
  );

  return {
    projects,
    listLoading,
    listError,
    selectedId,
    project,
    projectLoading,
    projectError,
    loadList,
    choose,
    select,
    reloadProject: () => selected.current !== null && void loadProject(selected.current, false),
    retryQuietly: () => selected.current !== null && void loadProject(selected.current, true),
  };
}
