import { useState } from 'react';
import { readLocal, writeLocal } from '../../foundation/session/safe-storage';
import { SORT_ORDERS, type SortOrder } from './board-model';

export const SORT_KEY = 'board_sort_v1';

const stored = (): SortOrder => {
  const value = readLocal(SORT_KEY);
  return SORT_ORDERS.some((order) => order.value === value) ? (value as SortOrder) : 'padrao';
};

/** The board's order, kept on this device across visits. */
export function useSortOrder(): [SortOrder, (sort: SortOrder) => void] {
  const [sort, setSort] = useState<SortOrder>(stored);
  return [
    sort,
    (next) => {
      setSort(next);
      writeLocal(SORT_KEY, next);
    },
  ];
}
