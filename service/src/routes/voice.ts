import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { invalid } from '../http/http-error';
import { readMultipartFile } from '../http/multipart-body';
import { MAX_RECORDING_BYTES, recordingFault, recordingKind, transcribe } from '../domain/voice-transcript';

const FAULT_TEXT = {
  not_audio: 'audio: envie uma gravação de áudio (WebM, Ogg, MP4 ou WAV).',
  too_short: 'audio: a gravação é curta demais para transcrever.',
};

export const voiceRoutes: RouteModule = (router, ctx) => {
  router.post('/voice/transcribe', async (request) => {
    requireUser(ctx, request);
    const file = await readMultipartFile(request.req, 'audio', MAX_RECORDING_BYTES);
    const fault = recordingFault(file.bytes);
    if (fault) throw invalid([{ loc: ['body', 'audio'], msg: FAULT_TEXT[fault], type: `audio_${fault}` }]);
    return { text: transcribe(file.bytes), language: 'pt-BR', format: recordingKind(file.bytes) };
  });
};
