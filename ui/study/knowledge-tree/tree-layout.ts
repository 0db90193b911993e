import type { Concept, Id } from '../tracks/study-records';
import { knowOf, observed } from './mastery';

export interface TreeGroup {
  titulo: string;
  conceitos: Concept[];
}

export interface PlacedNode {
  /** "{group title}|{name}". */
  key: string;
  group: string;
  concept: Concept;
  x: number;
  y: number;
  depth: number;
}

export interface PlacedEdge {
  from: string;
  to: string;
  /** The SVG path of the curve from the parent's bottom to the child's top. */
  path: string;
}

export interface TreeLayout {
  width: number;
  height: number;
  titles: { text: string; y: number }[];
  nodes: PlacedNode[];
  edges: PlacedEdge[];
}

export const NODE_WIDTH = 110;
const ROOM_PER_NODE = 140;
const LAYER_HEIGHT = 118;
const MIN_WIDTH = 620;
const GROUP_GAP = 44;
const NODE_HALF = 22;

export const nodeKey = (group: string, name: string) => `${group}|${name}`;

/** Depth of each concept: roots are 0; a cycle is cut where a concept is met again on the path. */
function depths(concepts: Concept[]): Map<string, number> {
  const byName = new Map(concepts.map((concept) => [concept.name, concept]));
  const memo = new Map<string, number>();
  const onPath = new Set<string>();
  const depthOf = (name: string): number => {
    const known = memo.get(name);
    if (known !== undefined) return known;
    if (onPath.has(name)) {
      // Met again on its own path: the cycle is cut here, and this first value is kept.
      memo.set(name, 0);
      return 0;
    }
    onPath.add(name);
    let depth = 0;
    for (const parent of byName.get(name)?.parents ?? []) {
      if (parent !== name && byName.has(parent)) depth = Math.max(depth, 1 + depthOf(parent));
    }
    onPath.delete(name);
    // The first value computed for a concept is the one kept.
    if (!memo.has(name)) memo.set(name, depth);
    return memo.get(name)!;
  };
  for (const concept of concepts) depthOf(concept.name);
  return memo;
}

function layoutGroup(group: TreeGroup, top: number) {
  const depthByName = depths(group.conceitos);
  const layers: Concept[][] = [];
  for (const concept of group.conceitos) {
    const depth = depthByName.get(concept.name) ?? 0;
    (layers[depth] ??= []).push(concept);
  }
  // Array.prototype.sort is stable: equal estimates keep their input order.
  for (const layer of layers) layer?.sort((a, b) => knowOf(a) - knowOf(b));
  const widest = Math.max(0, ...layers.map((layer) => layer?.length ?? 0));
  const width = Math.max(widest * ROOM_PER_NODE + 60, MIN_WIDTH);
  const height = layers.length * LAYER_HEIGHT + 30;
  const nodes: PlacedNode[] = [];
  layers.forEach((layer, depth) => {
    layer?.forEach((concept, index) => {
      nodes.push({
        key: nodeKey(group.titulo, concept.name),
        group: group.titulo,
        concept,
        depth,
        x: 30 + ((index + 0.5) * (width - 60)) / layer.length,
        y: top + 40 + depth * LAYER_HEIGHT,
      });
    });
  });
  return { nodes, width, height };
}

const round = (value: number) => Math.round(value * 10) / 10;

export function curve(parent: { x: number; y: number }, child: { x: number; y: number }): string {
  const py = parent.y + NODE_HALF;
  const cy = child.y - NODE_HALF;
  const middle = (py + cy) / 2;
  return `M${round(parent.x)},${round(py)} C${round(parent.x)},${round(middle)} ${round(child.x)},${round(middle)} ${round(child.x)},${round(cy)}`;
}

/** Lays the groups out one under the other; the same input always gives the same drawing. */
export function layoutTree(groups: TreeGroup[]): TreeLayout {
  let y = 16;
  let width = 0;
  const titles: TreeLayout['titles'] = [];
  const nodes: PlacedNode[] = [];
  const edges: PlacedEdge[] = [];
  for (const group of groups) {
    if (group.conceitos.length === 0) continue;
    const placed = layoutGroup(group, y + 14);
    titles.push({ text: group.titulo, y });
    const byName = new Map(placed.nodes.map((node) => [node.concept.name, node]));
    for (const node of placed.nodes) {
      for (const parentName of node.concept.parents ?? []) {
        const parent = byName.get(parentName);
        if (parent && parent !== node) edges.push({ from: parent.key, to: node.key, path: curve(parent, node) });
      }
    }
    for (const node of placed.nodes) nodes.push(node);
    width = Math.max(width, placed.width);
    y += placed.height + GROUP_GAP;
  }
  return { width, height: y, titles, nodes, edges };
}

/** The concept to show first: the weakest observed one (or the weakest of all), first in drawing order on ties. */
export function weakestKey(nodes: PlacedNode[]): string | null {
  const pool = nodes.some((node) => observed(node.concept)) ? nodes.filter((node) => observed(node.concept)) : nodes;
  let best: PlacedNode | null = null;
  for (const node of pool) if (!best || knowOf(node.concept) < knowOf(best.concept)) best = node;
  return best?.key ?? null;
}

/** The node the actions receive: the concept plus its group and track. */
export type TreeNode = Concept & { grp: string; trackId: Id | undefined };
export const asTreeNode = (node: PlacedNode): TreeNode => ({ ...node.concept, grp: node.group, trackId: node.concept.track_id });
