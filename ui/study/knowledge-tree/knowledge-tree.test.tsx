import { fireEvent, render, screen } from '@testing-library/react';
import { KnowledgeTree } from './knowledge-tree';
import type { Concept } from '../tracks/study-records';

const chain = (count: number): Concept[] =>
  Array.from({ length: count }, (_, index) => ({ name: `c${index}`, parents: index > 0 ? [`c${index - 1}`] : [], p_know: index === 5 ? 0.1 : 0.6, opportunities: 1 }));

describe('the knowledge tree by keyboard', () => {
  it('is one Tab stop however many nodes it has, and the arrow keys walk them in drawing order', () => {
    render(<KnowledgeTree trackGroups={[{ titulo: 'Grande', conceitos: chain(300) }]} allGroups={null} onRequestLesson={() => undefined} />);
    const nodes = screen.getAllByRole('button', { name: /^c\d+: / });
    expect(nodes).toHaveLength(300);
    expect(nodes.filter((node) => node.tabIndex === 0).map((node) => node.textContent)).toEqual(['10c5']);

    nodes[5].focus();
    fireEvent.keyDown(nodes[5], { key: 'ArrowRight' });
    expect(document.activeElement).toBe(nodes[6]);
    expect(screen.getByRole('complementary', { name: 'Conceito c6' })).toBeTruthy();
    fireEvent.keyDown(nodes[6], { key: 'ArrowUp' });
    fireEvent.keyDown(nodes[5], { key: 'ArrowUp' });
    expect(document.activeElement).toBe(nodes[4]);
    fireEvent.keyDown(nodes[4], { key: 'End' });
    expect(document.activeElement).toBe(nodes[299]);
    fireEvent.keyDown(nodes[299], { key: 'ArrowDown' });
    expect(document.activeElement).toBe(nodes[299]);
    fireEvent.keyDown(nodes[299], { key: 'Home' });
    expect(document.activeElement).toBe(nodes[0]);
    expect(nodes.filter((node) => node.tabIndex === 0)).toEqual([nodes[0]]);
  });
});
