export type ParsedWidget = { ok: true; data: unknown } | { ok: false };

/**
 * Line breaks inside JSON strings written back as "\n". The reply's literal
 * backslash-n sequences become real line breaks before parsing, which would
 * otherwise break every widget whose texts span lines.
 */
function escapeBreaksInStrings(json: string): string {
  let out = '';
  let inString = false;
  let escaped = false;
  for (const c of json) {
    if (inString && (c === '\n' || c === '\r')) {
      out += c === '\n' ? '\\n' : '\\r';
      escaped = false;
      continue;
    }
    if (escaped) escaped = false;
    else if (c === '\\' && inString) escaped = true;
    else if (c === '"') inString = !inString;
    out += c;
  }
  return out;
}

const tryParse = (json: string): ParsedWidget => {
  try {
    return { ok: true, data: JSON.parse(json) };
  } catch {
    return { ok: false };
  }
};

/** A widget's JSON, also when its strings held "\n" escapes that became real line breaks. */
export function parseWidgetJson(json: string): ParsedWidget {
  const parsed = tryParse(json);
  return parsed.ok ? parsed : tryParse(escapeBreaksInStrings(json));
}
