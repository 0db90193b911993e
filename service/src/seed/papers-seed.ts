import type { Db } from '../store/database';
import { ingestPaper } from '../domain/papers/paper-intake';
import { demoPaper } from '../domain/papers/stand-in-papers';

/** One small paper, already read and with its lecture written, in the demo library. */
export async function seedPapers(db: Db, userId: string): Promise<void> {
  const paper = demoPaper();
  await ingestPaper(db, userId, {
    bytes: paper.bytes,
    filename: paper.filename,
    title: paper.title,
    authors: paper.authors,
    level: 5,
    forceNew: true,
    sourceKind: 'upload',
    knownPages: paper.pages,
  });
}
