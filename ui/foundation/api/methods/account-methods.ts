import type { Transport } from '../transport';
import { encoded, withJson, type Id } from './request-helpers';

/** Account, administration, profile and memories, projects, integrations. */
export function accountMethods({ request, withUser }: Transport) {
  return {
    getModules: <T = unknown>() => request<T>('/modules'),
    admin: <T = unknown>(subpath: string, method = 'GET', body?: unknown) =>
      request<T>(`/admin/${subpath}`, body === undefined ? { method } : withJson(method, body)),
    exportCustomerArchive: (customer: Id, reason: string) =>
      request<Blob>(`/admin/customers/${customer}/archive`, withJson('POST', { reason }, { responseType: 'blob' })),

    getProfileMap: <T = unknown>() => request<T>('/profile/map'),
    consolidateProfile: <T = unknown>(payload: object) => request<T>('/profile/consolidate', withJson('POST', payload)),
    configureProfileRefresh: <T = unknown>(automatic: boolean) =>
      request<T>('/profile/settings', withJson('POST', { automatic })),
    confirmProfile: <T = unknown>(payload: object) => request<T>('/profile/confirm', withJson('POST', payload)),
    listMemories: <T = unknown>() => withUser((user) => request<T>(`/memories/${user}`)),
    searchMemories: <T = unknown>(query: string, top_k = 10) =>
      withUser((user) => request<T>('/memories/search', withJson('POST', { query, user_id: user, top_k }))),
    deleteMemory: <T = unknown>(id: Id) => request<T>(`/memories/${id}`, { method: 'DELETE' }),
    /** The person's correction of one memory: `{data, metadata: {user_confirmed}}`. */
    updateMemory: <T = unknown>(id: Id, payload: { data: string; metadata?: object }) =>
      request<T>(`/memories/${encoded(id)}`, withJson('PUT', payload)),
    memoryAudit: <T = unknown>(days = 7) => withUser((user) => request<T>(`/memories/audit/${user}?days=${days}&limit=300`)),
    explainMemoryDecision: <T = unknown>({ messages, text, metadata }: { messages?: unknown; text?: unknown; metadata?: unknown }) =>
      request<T>('/memories/why', withJson('POST', { messages, text, metadata })),

    listProjects: <T = unknown>() => request<T>('/projects'),
    getProject: <T = unknown>(id: Id) => request<T>(`/projects/${encoded(id)}`),
    createProject: <T = unknown>(payload: object) => request<T>('/projects', withJson('POST', payload)),
    updateProject: <T = unknown>(id: Id, patch: object) => request<T>(`/projects/${encoded(id)}`, withJson('PATCH', patch)),
    createProjectTask: <T = unknown>(id: Id, task: object) =>
      request<T>(`/projects/${encoded(id)}/tasks`, withJson('POST', task)),
    linkProjectTask: <T = unknown>(id: Id, link: object | Id) =>
      request<T>(
        `/projects/${encoded(id)}/tasks/link`,
        withJson('POST', typeof link === 'object' && link !== null ? link : { card_id: link }),
      ),
    createProjectGoal: <T = unknown>(id: Id, goal: object) =>
      request<T>(`/projects/${encoded(id)}/goals`, withJson('POST', goal)),

    getMcpConfig: <T = unknown>() => request<T>('/integrations/mcp/config'),
    getMcpOAuthRequest: <T = unknown>(id: Id) => request<T>(`/integrations/mcp/oauth/requests/${encoded(id)}`),
    decideMcpOAuthRequest: <T = unknown>(id: Id, decision: object) =>
      request<T>(`/integrations/mcp/oauth/requests/${encoded(id)}/decision`, withJson('POST', decision)),
    listMcpAccess: <T = unknown>() => request<T>('/integrations/mcp'),
    createMcpAccess: <T = unknown>(payload: object) => request<T>('/integrations/mcp', withJson('POST', payload)),
    updateMcpAccess: <T = unknown>(id: Id, patch: object) => request<T>(`/integrations/mcp/${id}`, withJson('PATCH', patch)),
    revokeMcpAccess: <T = unknown>(id: Id) => request<T>(`/integrations/mcp/${id}`, { method: 'DELETE' }),
    brightspaceStatus: <T = unknown>() => request<T>('/brightspace/status'),
    brightspaceConnect: <T = unknown>(cookie: string) => request<T>('/brightspace/session', withJson('POST', { cookie })),
    brightspaceDisconnect: <T = unknown>() => request<T>('/brightspace/session', { method: 'DELETE' }),
  };
}
