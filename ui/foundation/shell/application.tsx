import { TesseractShell } from './tesseract-shell';

/** The application the session layer wraps. */
export default function Application() {
  return <TesseractShell />;
}
