import { Component, type ReactNode } from 'react';
import { ErrorPanel } from '../components/error-panel';
import { retryFailedImports } from '../lazy/lazy-page';

interface State {
  error: unknown;
}

/** Keeps a failing page (or its script that would not load) inside the page area. */
export class PageErrorBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error };
  }

  /** Tries again from the start: a page whose script failed to load imports it again. */
  private retry = () => {
    retryFailedImports();
    this.setState({ error: null });
  };

  render() {
    if (this.state.error === null) return this.props.children;
    const detail = this.state.error instanceof Error ? this.state.error.message : String(this.state.error);
    return <ErrorPanel title="Não foi possível abrir esta estante." detail={detail} onRetry={this.retry} />;
  }
}
