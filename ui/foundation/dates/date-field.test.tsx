import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { brToIso, isoToBr, maskBrDate } from './br-date';
import { DateField } from './date-field';

describe('pt-BR dates', () => {
  it.each([
    ['01/04/2027', '2027-04-01'],
    ['', ''],
    ['  ', ''],
    ['31/02/2027', null],
    ['01/04', null],
    ['04/01/27', null],
    ['29/02/2028', '2028-02-29'],
  ])('reads "%s" as %s', (text, iso) => {
    expect(brToIso(text)).toBe(iso);
  });

  it.each([
    ['0104', '01/04'],
    ['01042027', '01/04/2027'],
    ['01/04/20271', '01/04/2027'],
    ['1a', '1'],
  ])('masks "%s" as "%s"', (typed, shown) => {
    expect(maskBrDate(typed)).toBe(shown);
  });

  it('writes an ISO date day first', () => {
    expect(isoToBr('2027-04-01')).toBe('01/04/2027');
    expect(isoToBr('')).toBe('');
  });
});

function Holder({ initial, onChange }: { initial: string; onChange(iso: string): void }) {
  const [value, setValue] = useState(initial);
  return (
    <>
      <DateField aria-label="Prazo" value={value} onChange={(iso) => (setValue(iso), onChange(iso))} />
      <button type="button" onClick={() => setValue('')}>
        limpar
      </button>
    </>
  );
}

describe('DateField', () => {
  it('shows no date when empty, only the format, and a date day first', () => {
    render(<Holder initial="" onChange={vi.fn()} />);
    const box = screen.getByRole('textbox', { name: 'Prazo' }) as HTMLInputElement;
    expect(box.value).toBe('');
    expect(box.placeholder).toBe('dd/mm/aaaa');
  });

  it('sends a whole date typed day first, and takes an unfinished one back on leaving', () => {
    const onChange = vi.fn();
    render(<Holder initial="2027-01-10" onChange={onChange} />);
    const box = screen.getByRole('textbox', { name: 'Prazo' }) as HTMLInputElement;
    expect(box.value).toBe('10/01/2027');
    fireEvent.change(box, { target: { value: '01042027' } });
    expect(box.value).toBe('01/04/2027');
    expect(onChange).toHaveBeenLastCalledWith('2027-04-01');
    fireEvent.change(box, { target: { value: '01/04/20' } });
    expect(box.getAttribute('aria-invalid')).toBe('true');
    fireEvent.blur(box);
    expect(box.value).toBe('01/04/2027');
    expect(onChange).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('button', { name: 'limpar' }));
    expect(box.value).toBe('');
  });
});
