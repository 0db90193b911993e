// A refusal that the server turns into a JSON answer {detail} with the given status.
export type ValidationIssue = { loc: (string | number)[]; msg: string; type: string };

export class HttpError extends Error {
  constructor(
    readonly status: number,
    readonly detail: unknown,
  ) {
    super(typeof detail === 'string' ? detail : `HTTP ${status}`);
  }
}

export const unauthorized = () => new HttpError(401, 'Sessão inválida ou expirada.');
export const forbidden = () => new HttpError(403, 'Acesso negado.');
export const notFound = (what: string) => new HttpError(404, `${what} não encontrado.`);
export const invalid = (issues: ValidationIssue[]) => new HttpError(422, issues);
