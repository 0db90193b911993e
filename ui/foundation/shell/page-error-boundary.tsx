import { Component, type ReactNode } from 'react';
import { ErrorPanel } from '../components/error-panel';

interface State {
  error: unknown;
}

/** Keeps a failing page (or its script that would not load) inside the page area. */
export class PageErrorBoundary extends Component<{ children: ReactNode }, State> {
  state: State = { error: null };

  static getDerivedStateFromError(error: unknown): State {
    return { error };
  }

  render() {
    if (this.state.error === null) return this.props.children;
    const detail = this.state.error instanceof Error ? this.state.error.message : String(this.state.error);
    return <ErrorPanel title="Não foi possível abrir esta estante." detail={detail} onRetry={() => this.setState({ error: null })} />;
  }
}
