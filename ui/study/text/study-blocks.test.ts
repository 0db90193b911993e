import { parseStudyBlocks, type StudyBlock } from './study-blocks';

describe('parseStudyBlocks', () => {
  it('reads each trimmed line by its opening', () => {
    const text = ['# Título', '  ###### Seis', '####### sete', '- item', '* outro', '12. passo', '', '**negrito** abre', '-sem espaço', '3.sem espaço'].join('\n');
    expect(parseStudyBlocks(text)).toEqual<StudyBlock[]>([
      { kind: 'heading', level: 1, text: 'Título' },
      { kind: 'heading', level: 6, text: 'Seis' },
      { kind: 'paragraph', text: '####### sete' },
      { kind: 'bullet', text: 'item' },
      { kind: 'bullet', text: 'outro' },
      { kind: 'numbered', marker: '12.', text: 'passo' },
      { kind: 'gap' },
      { kind: 'paragraph', text: '**negrito** abre' },
      { kind: 'paragraph', text: '-sem espaço' },
      { kind: 'paragraph', text: '3.sem espaço' },
    ]);
  });
});
