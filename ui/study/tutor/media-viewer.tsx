import { useEffect, useState } from 'react';
import { api } from '../../foundation/api/client';
import type { Id, TeachingFile } from './tutor-records';
import { errorText } from './tutor-texts';

interface MediaViewerProps {
  jobId: Id;
  file: TeachingFile;
  captions?: TeachingFile;
  poster?: TeachingFile;
}

type Loaded = { main: string; captions?: string; poster?: string };

/** Fetches the files a player needs as object addresses, released when the viewer goes away. */
function useMediaAddresses(jobId: Id, names: (string | undefined)[]) {
  const [state, setState] = useState<{ loaded: Loaded | null; error: string }>({ loaded: null, error: '' });
  const key = JSON.stringify([jobId, names]);
  useEffect(() => {
    let current = true;
    const made: string[] = [];
    setState({ loaded: null, error: '' });
    Promise.all(names.map((name) => (name ? api.getTeachingMedia(jobId, name) : Promise.resolve(null)))).then(
      (blobs) => {
        const addresses = blobs.map((blob) => (blob ? URL.createObjectURL(blob) : undefined));
        made.push(...addresses.filter((address): address is string => !!address));
        if (!current) return made.forEach((address) => URL.revokeObjectURL(address));
        setState({ loaded: { main: addresses[0]!, captions: addresses[1], poster: addresses[2] }, error: '' });
      },
      (error: unknown) => current && setState({ loaded: null, error: errorText(error, 'Falha ao carregar o material.') }),
    );
    return () => {
      current = false;
      made.forEach((address) => URL.revokeObjectURL(address));
    };
    // The key holds every input of the effect.
  }, [key]);
  return state;
}

export function MediaViewer({ jobId, file, captions, poster }: MediaViewerProps) {
  const { loaded, error } = useMediaAddresses(jobId, [file.name, captions?.name, poster?.name]);
  const [playing, setPlaying] = useState(false);
  if (error) return <p className="tutor-error" role="alert">{error}</p>;
  if (!loaded) return <p className="study-muted">Carregando material…</p>;
  switch (file.kind) {
    case 'audio':
      return <audio className="tutor-media" controls src={loaded.main} aria-label="Aula em áudio" />;
    case 'video':
      return (
        <video className="tutor-media" controls src={loaded.main} aria-label="Aula em vídeo">
          {loaded.captions && <track default kind="captions" srcLang="pt" label="Português" src={loaded.captions} />}
        </video>
      );
    case 'gif': {
      const shown = playing ? loaded.main : loaded.poster;
      return (
        <div className="tutor-gif">
          <button type="button" className="ov-button" aria-pressed={playing} onClick={() => setPlaying((value) => !value)}>
            {playing ? 'Parar animação' : 'Reproduzir animação'}
          </button>
          {shown && <img className="tutor-media" src={shown} alt="Explicação visual da aula" />}
          <a className="study-link" href={loaded.main} download={file.name}>
            Baixar GIF
          </a>
        </div>
      );
    }
    default:
      return (
        <a className="study-link" href={loaded.main} download={file.name}>
          Baixar legendas
        </a>
      );
  }
}
