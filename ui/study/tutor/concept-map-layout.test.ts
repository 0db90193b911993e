import { cutLabel, edgePath, layoutMap } from './concept-map-layout';
import type { ConceptNode } from './tutor-records';

const node = (id: string, parent: string | null, label = id): ConceptNode => ({ id, parent, label });

describe('concept map', () => {
  it.each([
    ['23 characters stay whole', 'a'.repeat(23), 'a'.repeat(23)],
    ['24 are cut to 21 and an ellipsis', 'b'.repeat(24), `${'b'.repeat(21)}…`],
    ['accented letters count as one', `${'é'.repeat(22)}ã`, `${'é'.repeat(22)}ã`],
    ['short labels stay', 'Base', 'Base'],
  ])('label: %s', (_name, label, shown) => {
    expect(cutLabel(label)).toBe(shown);
  });

  it('lays layers out depth-first from the first root, and leaves unreachable nodes out', () => {
    const layout = layoutMap([node('x', 'nowhere'), node('r', null), node('a', 'r'), node('b', 'r'), node('c', 'r'), node('a1', 'a'), node('r2', null)]);
    expect(layout.placed.map((p) => [p.node.id, p.depth, p.x, p.y])).toEqual([
      ['r', 0, 310, 55],
      ['a', 1, 620 / 6, 200],
      ['b', 1, 310, 200],
      ['c', 1, (620 * 5) / 6, 200],
      ['a1', 2, 310, 345],
    ]);
    expect([layout.width, layout.height]).toEqual([620, 435]);
    expect(layout.edges.map((e) => `${e.from.node.id}>${e.to.node.id}`)).toEqual(['r>a', 'r>b', 'r>c', 'a>a1']);
  });

  it('widens for a crowded layer and keeps a minimum height', () => {
    const layout = layoutMap([node('r', null), ...Array.from({ length: 5 }, (_, i) => node(`k${i}`, 'r'))]);
    expect([layout.width, layout.height]).toEqual([950, 290]);
    expect(layoutMap([node('r', null)]).height).toBe(200);
    expect(layoutMap([]).placed).toEqual([]);
  });

  it('survives a cycle in the parents', () => {
    expect(layoutMap([node('r', null), node('a', 'b'), node('b', 'a')]).placed).toHaveLength(1);
    expect(layoutMap([node('r', null), node('a', 'r'), { ...node('r', 'a') }]).placed.map((p) => p.node.id)).toEqual(['r', 'a']);
  });

  it('draws edges from the parent bottom to the child top', () => {
    expect(edgePath({ from: { x: 10, y: 55 }, to: { x: 40, y: 200 } })).toBe('M 10 79 C 10 130, 40 125, 40 176');
  });
});
