import { invokeHost } from './host';

export type NotificationPermissionState = 'granted' | 'denied' | 'default';

/** "granted" when the host allows notifications; otherwise asks when `request` is set, else "default". */
export async function notificationPermission(request = false): Promise<NotificationPermissionState> {
  try {
    if ((await invokeHost<boolean>('notification_permission')) === true) return 'granted';
    if (!request) return 'default';
    const answer = await invokeHost<string>('notification_request');
    return answer === 'granted' || answer === 'denied' ? answer : 'default';
  } catch {
    return 'default';
  }
}

/** Shows a desktop notification, only when the permission is already granted. */
export async function notify(title: string, body: string): Promise<void> {
  if ((await notificationPermission()) !== 'granted') return;
  await invokeHost('notification_show', { title, body }).catch(() => {});
}
