import { describe, expect, it } from 'vitest';
import { decideMemory } from './memory-policy';
import { meaningfulWords, overlapScore } from './word-overlap';

describe('memory policy', () => {
  it.each([
    ['ok', undefined, 'BLOCKED_TRIVIAL', null],
    ['Valeu!', undefined, 'BLOCKED_TRIVIAL', null],
    ['Bom dia', 'preference', 'BLOCKED_TRIVIAL', null],
    ['gosto de café', undefined, 'BLOCKED_TRIVIAL', null],
    ['gosto de café', 'preference', 'WRITTEN', null],
    ['Decidimos usar SQLite em vez de Postgres no protótipo', undefined, 'WRITTEN', null],
    ['minha chave é sk-live-abcdefghijklmnop1234 não conte', undefined, 'BLOCKED_SENSITIVE', 'api_key'],
    ['a senha do wifi: hunter22', 'preference', 'BLOCKED_SENSITIVE', 'password'],
    ['meu cartão 4111 1111 1111 1111 venceu', undefined, 'BLOCKED_SENSITIVE', 'card_number'],
    ['o pedido 1234 5678 9012 3456 chegou hoje cedo', undefined, 'WRITTEN', null],
    ['meu CPF 123.456.789-09 está no cadastro', undefined, 'BLOCKED_SENSITIVE', 'cpf'],
    ['-----BEGIN RSA PRIVATE KEY----- abc', undefined, 'BLOCKED_SENSITIVE', 'private_key'],
  ])('%j as %s is %s', (text, type, event, match) => {
    const decision = decideMemory(text, type);
    expect([decision.event, decision.sensitive_match, decision.persist]).toEqual([event, match, event === 'WRITTEN']);
  });

  it('scores shared meaningful words, ignoring case, accents and stopwords', () => {
    const query = meaningfulWords('Álgebra de matrizes');
    expect(overlapScore(query, 'estudo ALGEBRA e matrizes')).toBeCloseTo(2 / Math.sqrt(2 * 3));
    expect(overlapScore(query, 'de e o a')).toBe(0);
    expect(overlapScore(meaningfulWords('de'), 'algebra')).toBe(0);
  });
});
