import { z } from 'zod';
import type { McpServer } from '@modelcontextprotocol/sdk/server/mcp.js';
import type { ServiceContext } from '../service-context';
import type { Scope } from '../domain/integrations/scopes';
import { HttpError } from '../http/http-error';
import { moduleIsOn, moduleOffMessage } from '../auth/module-gate';
import { FIELD_LIMITS, type FieldLimitName } from '../../../ui/foundation/limits/field-limits';

/** Whom the request acts for and what its key or token still allows, checked on every request. */
export type AgentHolder = { userId: string; scopes: readonly string[] };

type ToolAnswer = { content: { type: 'text'; text: string }[]; isError?: boolean };
const answer = (text: string, isError = false): ToolAnswer => (isError ? { isError, content: [{ type: 'text', text }] } : { content: [{ type: 'text', text }] });

// The service's refusals are values for the agent to read, in the words the person would see.
function refusalText(error: HttpError): string {
  const { detail } = error;
  if (typeof detail === 'string') return detail;
  if (Array.isArray(detail)) return detail.map((issue: { msg?: unknown }) => String(issue.msg ?? '')).join(' ');
  if (detail && typeof detail === 'object' && 'message' in detail) return String((detail as { message: unknown }).message);
  return 'A ação foi recusada.';
}

/** A text field with the same limits the interface and the REST routes hold to. */
export const limitedText = (name: FieldLimitName) => {
  const { min = 0, max } = FIELD_LIMITS[name];
  return z.string().trim().min(min).max(max);
};

export type ToolSpec<Shape extends z.ZodRawShape> = {
  name: string;
  scope: Scope;
  description: string;
  input?: Shape;
  run: (args: z.infer<z.ZodObject<Shape>>) => unknown;
};

/**
 * Registers a tool that answers only while the holder's scopes include its scope and, for study
 * tools, while the account's study module is on; both are read at each call.
 */
export function registerTool<Shape extends z.ZodRawShape>(server: McpServer, ctx: ServiceContext, holder: AgentHolder, spec: ToolSpec<Shape>): void {
  const run = async (args: z.infer<z.ZodObject<Shape>>): Promise<ToolAnswer> => {
    if (!holder.scopes.includes(spec.scope)) return answer(`Permissão insuficiente: este acesso não tem ${spec.scope}.`, true);
    if (spec.scope.startsWith('study:') && !moduleIsOn(ctx.db, holder.userId, 'study')) return answer(moduleOffMessage('study'), true);
    try {
      const result = await spec.run(args);
      return answer(typeof result === 'string' ? result : JSON.stringify(result, null, 2));
    } catch (error) {
      if (error instanceof HttpError) return answer(refusalText(error), true);
      throw error;
    }
  };
  const description = `${spec.description} (requer ${spec.scope})`;
  const inputSchema: z.ZodRawShape = spec.input ?? {};
  server.registerTool(spec.name, { description, inputSchema }, (args) => run(args as z.infer<z.ZodObject<Shape>>));
}
