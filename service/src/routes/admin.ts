import type { RouteModule } from './route-module';
import type { ServiceContext } from '../service-context';
import { reply, STREAMING } from '../http/router';
import { HttpError } from '../http/http-error';
import { choice, field, flag, optional, parseBody, parseValue, text, wholeNumber } from '../http/validation';
import { requireCapability } from '../domain/admin/capabilities';
import { listAudit, recordAudit } from '../domain/admin/audit-log';
import {
  accountStatus, CUSTOMER_MODULES, customerDetail, findCustomer, listCustomers, revokeSessions, setAccountStatus, setModule,
} from '../domain/admin/customers';
import { customerArchive } from '../domain/admin/customer-archive';
import { startJob } from '../domain/admin/admin-jobs';
import '../domain/admin/account-removal';
import { listTraces, readTrace, TRACE_STAGES } from '../domain/admin/traces';
import {
  activateVersion, checkVersionExists, evaluationSubject, listConfigs, listVersions, MODEL_CATALOGUE, saveVersion,
} from '../domain/admin/agent-configs';

const PAGE_LIMIT = 100;
const reason = () => field('adminReason', { trim: true });
const LABELS = { reason: 'Motivo', confirmation_email: 'E-mail do cliente' };

const queryNumber = (query: URLSearchParams, name: string, fallback: number, bounds: { min: number; max: number }) => {
  const raw = query.get(name);
  return raw === null || raw === '' ? fallback : parseValue(Number(raw), wholeNumber(bounds), ['query', name]);
};

/** Changes a customer and writes its audit entry in one transaction: no change goes unrecorded. */
function audited<T>(ctx: ServiceContext, entry: { action: string; reason: string; actorId: string; subjectId: string }, change: () => T): T {
  return ctx.db.transaction(() => {
    const result = change();
    recordAudit(ctx.db, entry);
    return result;
  })();
}

// Staff would lock themselves out of the console they are using.
function refuseOwnAccount(actorId: string, subjectId: string, message: string): void {
  if (actorId === subjectId) throw new HttpError(403, `${message} Peça a outra pessoa da equipe.`);
}

export const adminRoutes: RouteModule = (router, ctx) => {
  router.get('/admin/customers', (request) => {
    requireCapability(ctx, request, 'customers:read');
    const offset = queryNumber(request.query, 'offset', 0, { min: 0, max: Number.MAX_SAFE_INTEGER });
    const limit = queryNumber(request.query, 'limit', 30, { min: 1, max: PAGE_LIMIT });
    return listCustomers(ctx.db, request.query.get('q') ?? '', offset, limit);
  });

  router.get('/admin/customers/{id}', (request) => {
    requireCapability(ctx, request, 'customers:read');
    return customerDetail(ctx, request.params.id);
  });

  router.put('/admin/customers/{id}/modules/{module}', (request) => {
    const actorId = requireCapability(ctx, request, 'customers:write');
    const module = parseValue(request.params.module, choice(CUSTOMER_MODULES), ['path', 'module']);
    const input = parseBody(request.body, { reason: reason(), enabled: flag() }, LABELS);
    const subjectId = request.params.id;
    findCustomer(ctx.db, subjectId);
    const modules = audited(ctx, { action: `customer.module.${module}.${input.enabled ? 'on' : 'off'}`, reason: input.reason, actorId, subjectId }, () =>
      setModule(ctx.db, subjectId, module, input.enabled),
    );
    return { modules };
  });

  router.patch('/admin/customers/{id}/status', (request) => {
    const actorId = requireCapability(ctx, request, 'customers:write');
    const input = parseBody(request.body, { reason: reason(), status: choice(['suspended', 'active'] as const) }, LABELS);
    const subjectId = request.params.id;
    findCustomer(ctx.db, subjectId);
    if (input.status === 'suspended') refuseOwnAccount(actorId, subjectId, 'Você não pode suspender a sua própria conta.');
    if (accountStatus(ctx.db, subjectId) === 'deleted') throw new HttpError(409, 'Esta conta foi removida.');
    audited(ctx, { action: input.status === 'suspended' ? 'customer.suspend' : 'customer.reactivate', reason: input.reason, actorId, subjectId }, () =>
      setAccountStatus(ctx.db, subjectId, input.status),
    );
    // A suspended customer keeps no open session.
    if (input.status === 'suspended') revokeSessions(ctx, subjectId);
    return { status: input.status };
  });

  router.post('/admin/customers/{id}/revoke-sessions', (request) => {
    const actorId = requireCapability(ctx, request, 'customers:write');
    const input = parseBody(request.body, { reason: reason() }, LABELS);
    const subjectId = request.params.id;
    findCustomer(ctx.db, subjectId);
    const revoked = audited(ctx, { action: 'customer.revoke_sessions', reason: input.reason, actorId, subjectId }, () => revokeSessions(ctx, subjectId));
    return { revoked };
  });

  router.post('/admin/customers/{id}/archive', (request) => {
    const actorId = requireCapability(ctx, request, 'customers:write');
    const input = parseBody(request.body, { reason: reason() }, LABELS);
    const subjectId = request.params.id;
    const archive = audited(ctx, { action: 'customer.export', reason: input.reason, actorId, subjectId }, () => customerArchive(ctx, subjectId));
    request.res.writeHead(200, {
      'Content-Type': 'application/zip',
      'Content-Length': archive.byteLength,
      'Content-Disposition': `attachment; filename="orvel-${subjectId}.zip"`,
    });
    request.res.end(Buffer.from(archive));
    return STREAMING;
  });

  router.post('/admin/customers/{id}/delete', (request) => {
    const actorId = requireCapability(ctx, request, 'customers:write');
    const input = parseBody(request.body, { reason: reason(), confirmation_email: text({ min: 1, max: 254, trim: true }) }, LABELS);
    const subjectId = request.params.id;
    const customer = findCustomer(ctx.db, subjectId);
    refuseOwnAccount(actorId, subjectId, 'Você não pode remover a sua própria conta.');
    if (input.confirmation_email.toLowerCase() !== customer.email.toLowerCase()) {
      throw new HttpError(422, 'O e-mail digitado não confere com o da conta do cliente.');
    }
    const job = audited(ctx, { action: 'customer.delete', reason: input.reason, actorId, subjectId }, () => {
      setAccountStatus(ctx.db, subjectId, 'suspended');
      return startJob(ctx, 'ACCOUNT_DELETE', actorId, subjectId);
    });
    revokeSessions(ctx, subjectId);
    return reply(202, job);
  });

  router.get('/admin/traces', (request) => {
    requireCapability(ctx, request, 'traces:read');
    const name = request.query.get('name') || undefined;
    return listTraces(ctx.db, {
      page: queryNumber(request.query, 'page', 1, { min: 1, max: 100_000 }),
      days: queryNumber(request.query, 'days', 7, { min: 1, max: 365 }),
      name: name === undefined ? undefined : parseValue(name, choice(TRACE_STAGES), ['query', 'name']),
      userId: request.query.get('user_id')?.trim() || undefined,
    });
  });

  router.get('/admin/traces/{id}', (request) => {
    const withContent = request.query.get('content') === 'true';
    const actorId = requireCapability(ctx, request, withContent ? 'traces:content' : 'traces:read');
    const trace = readTrace(ctx.db, request.params.id, withContent);
    // Reading what a customer said to the models is itself recorded.
    if (withContent) recordAudit(ctx.db, { action: 'trace.content.view', reason: `Conteúdo do trace ${trace.id}`, actorId, subjectId: trace.userId });
    return trace;
  });

  router.get('/admin/audit', (request) => {
    requireCapability(ctx, request, 'audit:read');
    return listAudit(
      ctx.db,
      queryNumber(request.query, 'offset', 0, { min: 0, max: Number.MAX_SAFE_INTEGER }),
      queryNumber(request.query, 'limit', 30, { min: 1, max: PAGE_LIMIT }),
    );
  });

  router.get('/admin/configs', (request) => {
    requireCapability(ctx, request, 'config:read');
    return listConfigs(ctx.db);
  });

  router.get('/admin/configs/{name}', (request) => {
    requireCapability(ctx, request, 'config:read');
    return listVersions(ctx.db, request.params.name);
  });

  router.get('/admin/models', (request) => {
    requireCapability(ctx, request, 'config:read');
    return { models: MODEL_CATALOGUE };
  });

  router.post('/admin/configs/{name}/versions', (request) => {
    const actorId = requireCapability(ctx, request, 'config:write');
    const input = parseBody(request.body, {
      model: text({ min: 1, max: 100, trim: true }),
      instructions: text({ max: 8000 }),
      reason: reason(),
      voice_id: optional(text({ min: 1, max: 100, trim: true })),
    }, LABELS);
    const name = request.params.name;
    const version = audited(ctx, { action: `config.${name}.version`, reason: input.reason, actorId, subjectId: name }, () =>
      saveVersion(ctx.db, name, { model: input.model, instructions: input.instructions, voiceId: input.voice_id }),
    );
    return reply(201, version);
  });

  router.post('/admin/configs/{name}/versions/{version}/evaluate', (request) => {
    const actorId = requireCapability(ctx, request, 'config:write');
    const name = request.params.name;
    const version = parseValue(Number(request.params.version), wholeNumber({ min: 1 }), ['path', 'version']);
    checkVersionExists(ctx.db, name, version);
    return reply(202, startJob(ctx, 'CONFIG_EVAL', actorId, evaluationSubject(name, version)));
  });

  router.post('/admin/configs/{name}/activate', (request) => {
    const actorId = requireCapability(ctx, request, 'config:write');
    const input = parseBody(request.body, { version: wholeNumber({ min: 1 }), reason: reason() }, LABELS);
    const name = request.params.name;
    return audited(ctx, { action: `config.${name}.publish.${input.version}`, reason: input.reason, actorId, subjectId: name }, () =>
      activateVersion(ctx.db, name, input.version),
    );
  });
};
