import { invokeHost, reportNativeError } from '../../foundation/host/host';
import { notificationPermission } from '../../foundation/host/notifications';
import type { FocusHostPort } from './focus-host-sync';

/** The real host behind the focus-window sync; failures go to the native error banner once. */
export const focusHostPort: FocusHostPort = {
  notificationsGranted: async () => (await notificationPermission()) === 'granted',
  scheduleFocus: async (deadline) => {
    await invokeHost('schedule_focus', { deadline }, { report: false });
  },
  setFocusWidget: async (active) => {
    await invokeHost('set_focus_widget', { active }, { report: false });
  },
  reportError: reportNativeError,
};
