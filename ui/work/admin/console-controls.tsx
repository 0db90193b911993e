import { useState, type FormEvent } from 'react';
import { Search } from 'lucide-react';

export function SearchBar({ label, placeholder, onSubmit }: { label: string; placeholder: string; onSubmit(query: string): void }) {
  const [text, setText] = useState('');
  const submit = (event: FormEvent) => {
    event.preventDefault();
    onSubmit(text.trim());
  };
  return (
    <form className="admin-row" role="search" onSubmit={submit}>
      <input aria-label={label} placeholder={placeholder} value={text} onChange={(event) => setText(event.target.value)} />
      <button type="submit" className="ov-button" aria-label="Buscar" title="Buscar">
        <Search size={14} aria-hidden="true" />
      </button>
    </form>
  );
}

export function Pager({ page, busy, hasNext, onPage }: { page: number; busy: boolean; hasNext: boolean; onPage(page: number): void }) {
  return (
    <nav className="admin-row" aria-label="Paginação">
      <button type="button" className="ov-button" disabled={page <= 1 || busy} onClick={() => onPage(page - 1)}>
        Anterior
      </button>
      <span>Página {page}</span>
      <button type="button" className="ov-button" disabled={!hasNext || busy} onClick={() => onPage(page + 1)}>
        Próxima
      </button>
    </nav>
  );
}
