import type { RequestOptions, Transport } from '../transport';

/** A path parameter: the service's ids arrive as text or numbers and go in as given. */
export type Id = string | number;

/** Options for a request whose body is `body` as JSON. */
export function withJson(method: string, body: unknown, extra: RequestOptions = {}): RequestOptions {
  return { ...extra, method, body: JSON.stringify(body) };
}

/** "?status={status}" when a value is given, nothing otherwise; the value goes in as given. */
export function statusQuery(status?: string | null): string {
  return status ? `?status=${status}` : '';
}

/** "&{name}={value}" when a value is given, nothing otherwise; the value goes in as given. */
export function optionalParam(name: string, value: Id | null | undefined): string {
  return value != null && value !== '' ? `&${name}=${value}` : '';
}

/** A request whose path carries the current user id (failing before sending when there is none). */
export function forUser({ request, withUser }: Transport) {
  return <T>(path: (user: string) => string, options?: RequestOptions) => withUser((user) => request<T>(path(user), options));
}

export const encoded = encodeURIComponent;
