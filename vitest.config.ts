import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

export default defineConfig({
  test: {
    projects: [
      {
        plugins: [react()],
        test: {
          name: 'ui',
          root: 'ui',
          environment: 'jsdom',
          globals: true,
          include: ['**/*.test.{ts,tsx}'],
          setupFiles: ['./test-setup.ts'],
          // jsdom renders are slow on a busy two-core machine; a test's own waits say what it expects.
          testTimeout: 15_000,
        },
      },
      {
        test: {
          name: 'service',
          root: 'service',
          environment: 'node',
          include: ['**/*.test.ts'],
        },
      },
      {
        test: {
          name: 'e2e',
          root: 'e2e',
          environment: 'node',
          include: ['**/*.e2e.ts'],
          fileParallelism: false,
          testTimeout: 120_000,
          hookTimeout: 180_000,
        },
      },
    ],
  },
});
