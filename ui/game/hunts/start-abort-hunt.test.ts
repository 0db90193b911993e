import { abortHunt } from './abort-hunt';
import { fakeFlowPorts } from './hunt-flow-fakes';
import type { HuntRecord } from './hunt-record';
import { startHunt, type GuidedKickoff } from './start-hunt';

const NOW = 1_700_000_000_000;
const running: HuntRecord = { cardId: 'c1', cardName: 'Old', plannedMinutes: 20, startedAt: NOW - 7 * 60_000, sessionId: 'g1', url: '' };
const card = { id: 'c2', name: '(2) Novo [10 min]', desc: 'ver https://docs.exemplo/x e mais' };

function startPorts(current: HuntRecord | null, answers: boolean[] = []) {
  const fake = fakeFlowPorts(NOW, answers);
  const guided: GuidedKickoff[] = [];
  let pickerClosed = false;
  const ports = { ...fake.ports, current, closePicker: () => (pickerClosed = true), openGuided: (k: GuidedKickoff) => guided.push(k) };
  return { ...fake, ports, guided, pickerClosed: () => pickerClosed };
}

describe('startHunt', () => {
  it('stores the record after the service accepted and announces the plain start', async () => {
    const fake = startPorts(null);
    expect(await startHunt(card, 15, false, fake.ports)).toBe(true);
    expect(fake.log).toEqual(['startHunt(c2, 15)']);
    expect(fake.saved[0]).toMatchObject({ cardId: 'c2', cardName: '(2) Novo [10 min]', plannedMinutes: 15, startedAt: NOW, url: 'https://docs.exemplo/x' });
    expect(fake.saved[0]!.sessionId).toMatch(/^[0-9a-f-]{36}$/);
    expect(fake.pickerClosed()).toBe(true);
    expect(fake.notices).toEqual(['Sessão de foco de 15min iniciada: o cronômetro corre no topo.']);
  });

  it('hands a guided start to the assistant instead of a notice', async () => {
    const fake = startPorts(null);
    await startHunt({ id: 'c3', title: 'Só título' }, 5, true, fake.ports);
    expect(fake.guided).toEqual([{ cardId: 'c3', cardName: 'Só título', minutes: 5, url: '' }]);
    expect(fake.notices).toEqual([]);
  });

  it('asks before replacing a hunt on another card and stops when refused', async () => {
    const fake = startPorts(running, [false]);
    expect(await startHunt(card, 20, false, fake.ports)).toBe(false);
    expect(fake.log).toEqual([
      'confirm: Já há uma Sessão de foco em curso. Deseja descartar (perdendo 7min decorridos) e iniciar nova? [Descartar e iniciar] -> false',
    ]);
  });

  it('restarts a hunt on the same card without asking and sends no abort for it', async () => {
    const fake = startPorts(running);
    await startHunt({ id: 'c1', name: 'Old' }, 20, false, fake.ports);
    expect(fake.log).toEqual(['startHunt(c1, 20)']);
    expect(fake.saved[0]!.startedAt).toBe(NOW);
  });

  it('alerts on a refused start and stores nothing', async () => {
    const fake = startPorts(null);
    fake.answer('startHunt', new Error('Card not found'));
    expect(await startHunt(card, 20, false, fake.ports)).toBe(false);
    expect(fake.log.at(-1)).toBe('alert: Falha ao iniciar Sessão de foco: Card not found');
    expect(fake.saved).toEqual([]);
  });
});

describe('abortHunt', () => {
  it('confirms with distinct buttons, tells the service and clears the record even when the call fails', async () => {
    const fake = fakeFlowPorts(NOW, [true]);
    fake.answer('abortHunt', new Error('down'));
    expect(await abortHunt(running, fake.ports)).toBe(true);
    expect(fake.log).toEqual([
      'confirm: Cancelar sessão de foco e descartar 7min decorridos? [Cancelar] -> true',
      'abortHunt(c1, Old, 20, 7)',
    ]);
    expect(fake.cleared).toEqual(['g1']);
    expect(fake.notices).toEqual(['Sessão de foco abortada: o tempo decorrido foi descartado.']);
  });

  it('changes nothing when not confirmed', async () => {
    const fake = fakeFlowPorts(NOW, [false]);
    expect(await abortHunt(running, fake.ports)).toBe(false);
    expect([fake.saved, fake.cleared]).toEqual([[], []]);
    expect(fake.log).toHaveLength(1);
  });
});
