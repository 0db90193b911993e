import { NativeErrorBanner } from '../errors/native-error-banner';
import { AuthProvider } from '../session/auth-context';
import { CompositionProvider, type Composition } from '../shell/composition';
import { TesseractShell } from '../shell/tesseract-shell';
import { NativeCheckScreen } from './native-check-screen';
import { useHashRoute } from './use-hash-route';

/** What the main window renders: the error banner, then the diagnostic screen or the session-wrapped app. */
export function AppRoot({ composition }: { composition: Composition }) {
  const route = useHashRoute();

  return (
    <>
      <NativeErrorBanner />
      {route === 'native-check' ? (
        <NativeCheckScreen />
      ) : (
        <AuthProvider>
          <CompositionProvider value={composition}>
            <TesseractShell />
          </CompositionProvider>
        </AuthProvider>
      )}
    </>
  );
}
