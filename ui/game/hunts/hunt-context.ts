import { createContext, useContext } from 'react';
import type { HuntClock } from './hunt-clock';
import type { HuntRecord } from './hunt-record';
import type { HuntCard } from './start-hunt';

/** What every page may know and do about the running hunt. */
export interface HuntContextValue extends Omit<HuntClock, 'progress' | 'overtimeSeconds' | 'text'> {
  hunt: HuntRecord | null;
  now: number;
  /** The record's card name without its markers. */
  displayName: string;
  clockText: string;
  busy: boolean;
  pickerOpen: boolean;
  openPicker(card?: HuntCard | null): void;
  closePicker(): void;
  openPanel(): void;
  closePanel(): void;
  start(card: HuntCard, minutes: number, guided: boolean): Promise<boolean>;
  seal(): Promise<void>;
  abort(): Promise<void>;
  studyWithMaster(): void;
}

export const HuntContext = createContext<HuntContextValue | null>(null);

export function useHunts(): HuntContextValue {
  const value = useContext(HuntContext);
  if (!value) throw new Error('useHunts must be inside HuntProvider');
  return value;
}
