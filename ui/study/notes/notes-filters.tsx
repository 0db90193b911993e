import { categoryColour, NOTE_CATEGORY_META, type TagCount } from './note-rules';

interface NotesFiltersProps {
  category: string;
  tag: string;
  tags: TagCount[];
  onCategory: (key: string) => void;
  onTag: (name: string) => void;
}

/** Category chips ("Todas" first) and, when any, the tag chips; one filter at a time. */
export function NotesFilters({ category, tag, tags, onCategory, onTag }: NotesFiltersProps) {
  return (
    <>
      <div className="notes-chips" role="group" aria-label="Categorias">
        <button type="button" className="notes-chip" aria-pressed={category === ''} onClick={() => onCategory('')}>
          Todas
        </button>
        {Object.entries(NOTE_CATEGORY_META).map(([key, meta]) => (
          <button key={key} type="button" className="notes-chip" aria-pressed={category === key} onClick={() => onCategory(key)}>
            <span className="note-dot" style={{ background: categoryColour(key) }} aria-hidden="true" />
            {meta.label}
          </button>
        ))}
      </div>
      {tags.length > 0 && (
        <div className="notes-chips" role="group" aria-label="Tags">
          {tags.map(({ name, count }) => (
            <button key={name} type="button" className="notes-chip notes-chip--tag" aria-pressed={tag === name} onClick={() => onTag(name)}>
              #{name} {count}
            </button>
          ))}
        </div>
      )}
    </>
  );
}
