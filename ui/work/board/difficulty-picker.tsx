import { DIFFICULTIES } from './board-model';

/** The seven difficulty buttons; the chosen one is pressed. */
export function DifficultyPicker({ value, onChange, label }: { value: number; onChange(value: number): void; label: string }) {
  return (
    <div className="board-difficulties" role="group" aria-label={label}>
      {DIFFICULTIES.map((difficulty) => (
        <button
          key={difficulty}
          type="button"
          className="board-difficulty"
          aria-pressed={difficulty === value}
          onClick={() => onChange(difficulty)}
        >
          {difficulty}
        </button>
      ))}
    </div>
  );
}
