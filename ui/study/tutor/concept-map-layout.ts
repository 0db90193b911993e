import type { ConceptNode } from './tutor-records';

export const NODE_WIDTH = 170;
export const NODE_HEIGHT = 48;
const LAYER_GAP = 145;
const COLUMN_WIDTH = 190;
const TOP = 55;
const LABEL_MAX = 23;
const LABEL_CUT = 21;

export interface PlacedNode {
  node: ConceptNode;
  x: number;
  y: number;
  depth: number;
}

export interface MapLayout {
  width: number;
  height: number;
  placed: PlacedNode[];
  edges: { from: PlacedNode; to: PlacedNode }[];
}

/** Labels longer than 23 characters are cut to 21 and an ellipsis. */
export function cutLabel(label: string): string {
  const chars = [...label];
  return chars.length > LABEL_MAX ? `${chars.slice(0, LABEL_CUT).join('')}…` : label;
}

/**
 * Layers from the first node without a parent, filled depth-first with children in input order.
 * Nodes not reachable from the root are left out of the drawing.
 */
export function layoutMap(nodes: ConceptNode[]): MapLayout {
  const root = nodes.find((node) => node.parent == null || node.parent === '');
  const layers: ConceptNode[][] = [];
  const depthOf = new Map<string, number>();
  const visit = (node: ConceptNode, depth: number) => {
    if (depthOf.has(node.id)) return;
    depthOf.set(node.id, depth);
    (layers[depth] ??= []).push(node);
    for (const child of nodes) if (child.parent === node.id) visit(child, depth + 1);
  };
  if (root) visit(root, 0);
  const largest = Math.max(0, ...layers.map((layer) => layer.length));
  const width = Math.max(620, largest * COLUMN_WIDTH);
  const height = Math.max(200, layers.length * LAYER_GAP);
  const byId = new Map<string, PlacedNode>();
  const placed = layers.flatMap((layer, depth) =>
    layer.map((node, j) => {
      const spot = { node, depth, x: (width * (j + 0.5)) / layer.length, y: TOP + depth * LAYER_GAP };
      byId.set(node.id, spot);
      return spot;
    }),
  );
  const edges = placed.flatMap((to) => {
    const from = to.node.parent != null ? byId.get(to.node.parent) : undefined;
    return from ? [{ from, to }] : [];
  });
  return { width, height, placed, edges };
}

/** The curve from a parent's bottom to a child's top. */
export function edgePath({ from, to }: { from: { x: number; y: number }; to: { x: number; y: number } }): string {
  return `M ${from.x} ${from.y + 24} C ${from.x} ${from.y + 75}, ${to.x} ${to.y - 75}, ${to.x} ${to.y - 24}`;
}
