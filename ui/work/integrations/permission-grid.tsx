import { ACTIONS, RESOURCES, toggleScope } from './integration-rules';

interface PermissionGridProps {
  /** Names the grid in every checkbox's label. */
  name: string;
  scopes: readonly string[];
  onChange(scopes: string[]): void;
  disabled?: boolean;
  /** When given, only these scopes are offered (a consent offers only what the agent asked for). */
  offered?: readonly string[];
}

/** One group per resource with one checkbox per action; the actions are linked through read. */
export function PermissionGrid({ name, scopes, onChange, disabled = false, offered }: PermissionGridProps) {
  const groups = RESOURCES.map((resource) => ({
    resource,
    actions: ACTIONS.filter((action) => !offered || offered.includes(`${resource.key}:${action.key}`)),
  })).filter((group) => group.actions.length > 0);
  return (
    <div className="integrations-grid" role="group" aria-label={`Permissões: ${name}`}>
      {groups.map(({ resource, actions }) => (
        <fieldset key={resource.key} className="integrations-grid__group" disabled={disabled}>
          <legend>
            <strong>{resource.label}</strong> <span className="integrations-muted">{resource.detail}</span>
          </legend>
          {actions.map((action) => {
            const scope = `${resource.key}:${action.key}`;
            return (
              <label key={scope} className="integrations-check">
                <input
                  type="checkbox"
                  aria-label={`${name} · ${resource.label} · ${action.label}`}
                  checked={scopes.includes(scope)}
                  onChange={(event) => onChange(toggleScope(scopes, scope, event.target.checked))}
                />
                {action.label}
              </label>
            );
          })}
        </fieldset>
      ))}
    </div>
  );
}
