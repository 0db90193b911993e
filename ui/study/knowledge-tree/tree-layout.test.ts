import { describe, expect, it } from 'vitest';
import type { Concept } from '../tracks/study-records';
import { curve, layoutTree, weakestKey, type TreeGroup } from './tree-layout';

const concept = (name: string, parents: string[] = [], p_know = 0.5, opportunities = 1): Concept => ({ name, parents, p_know, opportunities });
const group = (...conceitos: Concept[]): TreeGroup => ({ titulo: 'Álgebra', conceitos });
const positions = (groups: TreeGroup[]) => layoutTree(groups).nodes.map((node) => [node.concept.name, node.x, node.y, node.depth]);

describe('the knowledge tree layout', () => {
  it('draws a single concept on a 620 × 148 group', () => {
    const layout = layoutTree([group(concept('A'))]);
    expect(layout.width).toBe(620);
    expect(layout.height - 16 - 44).toBe(148);
    expect(layout.nodes[0]).toMatchObject({ x: 310, y: 70, depth: 0 });
  });

  it.each([
    ['two concepts naming each other', [concept('A', ['B']), concept('B', ['A'])], [['A', 310, 70, 0], ['B', 310, 188, 1]], ['B>A', 'A>B']],
    ['a concept naming itself', [concept('A', ['A'])], [['A', 310, 70, 0]], []],
    ['a parent outside the group', [concept('A', ['Fora'])], [['A', 310, 70, 0]], []],
    [
      'a longer cycle with a tail',
      [concept('A', ['C']), concept('B', ['A']), concept('C', ['B']), concept('D', ['C'])],
      [['A', 310, 70, 0], ['B', 310, 188, 1], ['C', 310, 306, 2], ['D', 310, 424, 3]],
      ['C>A', 'A>B', 'B>C', 'C>D'],
    ],
  ])('cuts the cycle where a concept is met again on its path, for %s', (_case, concepts, placed, edges) => {
    const input = [group(...concepts)];
    expect(positions(input)).toEqual(placed);
    const layout = layoutTree(input);
    expect(layout.edges.map((edge) => `${edge.from}>${edge.to}`.replaceAll('Álgebra|', ''))).toEqual(edges);
    expect(layout.edges.every((edge) => !edge.path.includes('NaN'))).toBe(true);
    expect(layout.height - 16 - 44).toBe(placed.length * 118 + 30);
  });

  it('puts the weakest of a layer on the left, ties in input order', () => {
    const layout = layoutTree([group(concept('forte', [], 0.9), concept('fraco', [], 0.2), concept('meio', [], 0.5), concept('meio2', [], 0.5))]);
    expect([...layout.nodes].sort((a, b) => a.x - b.x).map((node) => node.concept.name)).toEqual(['fraco', 'meio', 'meio2', 'forte']);
  });

  it('gives the same positions for the same input, and stacks groups with their titles', () => {
    const input = [group(concept('Vetores'), concept('Base', ['Vetores'], 0.3), concept('Dimensão', ['Base'])), { titulo: 'Logaritmos', conceitos: [concept('Potências')] }];
    expect(positions(input)).toEqual(positions(structuredClone(input)));
    const layout = layoutTree(input);
    expect(layout.titles).toEqual([
      { text: 'Álgebra', y: 16 },
      { text: 'Logaritmos', y: 16 + 384 + 44 },
    ]);
    expect(layout.edges.map((edge) => `${edge.from}>${edge.to}`)).toEqual(['Álgebra|Vetores>Álgebra|Base', 'Álgebra|Base>Álgebra|Dimensão']);
  });

  it('curves an edge from the parent’s bottom to the child’s top through the vertical midway', () => {
    expect(curve({ x: 100, y: 70 }, { x: 300, y: 188 })).toBe('M100,92 C100,129 300,129 300,166');
  });
});

describe('the first selection', () => {
  it.each([
    ['the weakest observed concept, not a weaker unobserved one', [concept('a', [], 0.6), concept('b', [], 0.1, 0), concept('c', [], 0.4)], 'Álgebra|c'],
    ['with nothing observed, the weakest of all', [concept('a', [], 0.6, 0), concept('b', [], 0.3, 0)], 'Álgebra|b'],
    ['a missing estimate counts as zero', [concept('a', [], 0.2), { name: 'b', opportunities: 2 }], 'Álgebra|b'],
    ['ties go to the first in drawing order', [concept('a', [], 0.3), concept('b', [], 0.3)], 'Álgebra|a'],
    ['no concepts select nothing', [], null],
  ])('is %s', (_case, concepts, key) => {
    expect(weakestKey(layoutTree([group(...(concepts as Concept[]))]).nodes)).toBe(key);
  });
});
