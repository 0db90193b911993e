import { seeded } from './seeded-text';

// The stand-in for the remote transcription model: it checks that what arrived is a recording a
// browser or the program makes, then writes a pt-BR transcript that depends only on those bytes.

export const MAX_RECORDING_BYTES = 16 * 1024 * 1024; // the client stops at 12 MiB plus the slice in flight
const MIN_RECORDING_BYTES = 1024; // less than any container with a moment of sound in it

export type RecordingKind = 'webm' | 'ogg' | 'wav' | 'mp4';

/** The container a recording was made in, by its signature; none when the bytes are not one. */
export function recordingKind(bytes: Buffer): RecordingKind | null {
  if (bytes.length < 12) return null;
  if (bytes.readUInt32BE(0) === 0x1a45dfa3) return 'webm';
  if (bytes.toString('latin1', 0, 4) === 'OggS') return 'ogg';
  if (bytes.toString('latin1', 0, 4) === 'RIFF' && bytes.toString('latin1', 8, 12) === 'WAVE') return 'wav';
  if (bytes.toString('latin1', 4, 8) === 'ftyp') return 'mp4';
  return null;
}

export type RecordingFault = 'not_audio' | 'too_short';

export function recordingFault(bytes: Buffer): RecordingFault | null {
  if (!recordingKind(bytes)) return 'not_audio';
  if (bytes.length < MIN_RECORDING_BYTES) return 'too_short';
  return null;
}

/** A 16-bit PCM WAV whose samples all stay near zero holds nothing to write down. */
function silentWav(bytes: Buffer): boolean {
  let offset = 12;
  while (offset + 8 <= bytes.length) {
    const id = bytes.toString('latin1', offset, offset + 4);
    const size = bytes.readUInt32LE(offset + 4);
    if (id === 'fmt ' && bytes.readUInt16LE(offset + 22) !== 16) return false;
    if (id === 'data') {
      const end = Math.min(bytes.length - 1, offset + 8 + size);
      for (let at = offset + 8; at + 1 < end; at += 2) if (Math.abs(bytes.readInt16LE(at)) > 64) return false;
      return true;
    }
    offset += 8 + size + (size % 2);
  }
  return false;
}

const SENTENCES = [
  'Preciso revisar os exercícios de logaritmo antes da prova.',
  'Criar uma tarefa para enviar o relatório até sexta-feira.',
  'Quero entender melhor a mudança de base.',
  'Anotar que a reunião com a equipe ficou para amanhã às dez.',
  'Me explique de novo a diferença entre derivada e integral.',
  'Lembrar de ler o capítulo quatro hoje à noite.',
  'Organizar a semana com duas sessões de foco por dia.',
  'Qual é o próximo passo do projeto final?',
];

/** The transcript of a checked recording: one sentence for every few seconds of it, the same every time. */
export function transcribe(bytes: Buffer): string {
  if (recordingKind(bytes) === 'wav' && silentWav(bytes)) return '';
  const random = seeded(bytes.toString('base64', 0, Math.min(bytes.length, 4096)) + bytes.length);
  const count = Math.min(3, 1 + Math.floor(bytes.length / (96 * 1024)));
  const first = Math.floor(random() * SENTENCES.length);
  return Array.from({ length: count }, (_, index) => SENTENCES[(first + index) % SENTENCES.length]).join(' ');
}
