import { z } from 'zod';
import type { McpServer } from '@modelcontextprotocol/sdk/server/mcp.js';
import type { ServiceContext } from '../service-context';
import { archiveCard, cardView, COLUMN_NAMES, createCard, DIFFICULTIES, findCard, moveCard, openCards, updateCard } from '../domain/board-cards';
import { attachLabel } from '../domain/board-labels';
import { labelsByCard, labelsOfCard } from '../domain/label-store';
import { limitedText, registerTool, type AgentHolder } from './agent-tools';
import { FIELD_LIMITS } from '../../../ui/foundation/limits/field-limits';

const list = () => z.enum(COLUMN_NAMES as [string, ...string[]]);
const difficulty = () => z.number().int().refine((value) => (DIFFICULTIES as readonly number[]).includes(value), `Use uma destas dificuldades: ${DIFFICULTIES.join(', ')}.`);
const cardId = () => z.string().min(1).max(100).describe('O id do card, como list_cards o mostra.');

/** The board's tools: reading, creating, changing and removing (archiving) cards, with their labels and deadlines. */
export function registerCardTools(server: McpServer, ctx: ServiceContext, holder: AgentHolder): void {
  const { userId } = holder;
  registerTool(server, ctx, holder, {
    name: 'list_cards',
    scope: 'cards:read',
    description: 'Lista os cards abertos do board, com coluna, prazo, dificuldade e etiquetas',
    run: () => {
      const labels = labelsByCard(ctx.db, userId);
      return openCards(ctx.db, userId).map((card) => cardView(card, labels.get(card.id) ?? []));
    },
  });
  registerTool(server, ctx, holder, {
    name: 'create_card',
    scope: 'cards:write',
    description: 'Cria um card no board; gasta energia conforme a dificuldade',
    input: { title: limitedText('cardTitle'), list: list().default('To Do'), difficulty: difficulty().default(1) },
    run: ({ title, list, difficulty }) => createCard(ctx, userId, { title, list, difficulty }).card,
  });
  registerTool(server, ctx, holder, {
    name: 'update_card',
    scope: 'cards:write',
    description: 'Altera o título, a descrição, a dificuldade ou o prazo (AAAA-MM-DD) de um card; clear_due tira o prazo',
    input: {
      card_id: cardId(),
      title: limitedText('cardTitle').optional(),
      description: z.string().max(FIELD_LIMITS.cardDescription.max).optional(),
      difficulty: difficulty().optional(),
      due: z.iso.date().optional(),
      clear_due: z.boolean().optional(),
    },
    run: ({ card_id, title, description, difficulty, due, clear_due }) =>
      updateCard(ctx, userId, card_id, { title, desc: description, difficulty, due: clear_due ? undefined : due, clear_due }),
  });
  registerTool(server, ctx, holder, {
    name: 'move_card',
    scope: 'cards:write',
    description: 'Move um card para outra coluna; em Done ele conta como concluído',
    input: { card_id: cardId(), list: list() },
    run: ({ card_id, list }) => moveCard(ctx, userId, card_id, list, 'top'),
  });
  registerTool(server, ctx, holder, {
    name: 'label_card',
    scope: 'cards:write',
    description: 'Põe uma etiqueta num card, criando a etiqueta quando ela ainda não existe',
    input: { card_id: cardId(), label: limitedText('cardLabel') },
    run: ({ card_id, label }) => {
      attachLabel(ctx, userId, card_id, label);
      return cardView(findCard(ctx.db, userId, card_id), labelsOfCard(ctx.db, card_id));
    },
  });
  registerTool(server, ctx, holder, {
    name: 'remove_card',
    scope: 'cards:delete',
    description: 'Remove um card do board; o card é arquivado com seu conteúdo',
    input: { card_id: cardId() },
    run: ({ card_id }) => {
      archiveCard(ctx, userId, card_id);
      return 'Card arquivado.';
    },
  });
}
