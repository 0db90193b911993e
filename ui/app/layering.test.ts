import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import ts from 'typescript';

/**
 * The folders stack up: the app composes the features, the features build on the foundation.
 * A lower folder never imports a higher one, so each can change without dragging the others.
 */
const LAYERS: readonly { folder: string; mayNotImport: readonly string[] }[] = [
  { folder: 'foundation', mayNotImport: ['app', 'game', 'study', 'work'] },
  { folder: 'game', mayNotImport: ['app'] },
  { folder: 'study', mayNotImport: ['app'] },
  { folder: 'work', mayNotImport: ['app'] },
];

const uiRoot = resolve(__dirname, '..');

function sourceFiles(folder: string): string[] {
  return readdirSync(folder, { recursive: true, encoding: 'utf8' })
    .filter((name) => /\.(ts|tsx)$/.test(name))
    .map((name) => join(folder, name));
}

/** Every module a source text names: imports, re-exports, dynamic imports and test mocks. */
function importsIn(text: string): string[] {
  const named = ts.preProcessFile(text, true, true).importedFiles.map((entry) => entry.fileName);
  const mocked = [...text.matchAll(/\bvi\.(?:do)?mock\(\s*['"]([^'"]+)['"]/g)].map((match) => match[1]);
  return [...named, ...mocked];
}

/** The top folder of ui/ an import lands in, or null for packages. */
function targetFolder(file: string, specifier: string): string | null {
  if (!specifier.startsWith('.') && !specifier.startsWith('/')) return null;
  const target = specifier.startsWith('/') ? join(uiRoot, specifier) : resolve(dirname(file), specifier);
  return relative(uiRoot, target).split(/[\\/]/)[0];
}

describe('layering of the interface folders', () => {
  it.each(LAYERS)('$folder imports nothing from $mayNotImport', ({ folder, mayNotImport }) => {
    const offending = sourceFiles(join(uiRoot, folder)).flatMap((file) =>
      importsIn(readFileSync(file, 'utf8'))
        .filter((specifier) => mayNotImport.includes(targetFolder(file, specifier) ?? ''))
        .map((specifier) => `${relative(uiRoot, file)} imports '${specifier}'`),
    );
    expect(offending).toEqual([]);
  });

  it('sees every kind of import', () => {
    const text = [
      "import a from '../game/a';",
      "export { b } from '../study/b';",
      "const c = () => import('/work/c');",
      "vi.mock('../app/d', () => ({}));",
      "import e from 'react';",
    ].join('\n');
    const file = join(uiRoot, 'foundation', 'x.ts');
    expect(importsIn(text).map((specifier) => targetFolder(file, specifier))).toEqual(['game', 'study', 'work', null, 'app']);
  });
});
